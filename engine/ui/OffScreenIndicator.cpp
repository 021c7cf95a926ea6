#include "engine/ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

SKY_REGISTER_COMPONENT(OffScreenIndicator) {
    r.Field("color", &OffScreenIndicator::color);
    r.Field("warningColor", &OffScreenIndicator::warningColor);
    r.Field("warning", &OffScreenIndicator::warning);
    r.Field("height", &OffScreenIndicator::height);
    r.Field("emphasized", &OffScreenIndicator::emphasized);
}

SKY_REGISTER_COMPONENT(OffScreenIndicatorRenderer) {
    r.Field("margin", &OffScreenIndicatorRenderer::margin);
    r.Field("leftMargin", &OffScreenIndicatorRenderer::leftMargin);
    r.Field("topMargin", &OffScreenIndicatorRenderer::topMargin);
    r.Field("bottomMargin", &OffScreenIndicatorRenderer::bottomMargin);
    r.Field("size", &OffScreenIndicatorRenderer::size);
    r.Field("maxArrows", &OffScreenIndicatorRenderer::maxArrows);
    r.Field("clusterSpan", &OffScreenIndicatorRenderer::clusterSpan);
}

namespace {
std::vector<OffScreenIndicator*>& List() {
    static std::vector<OffScreenIndicator*> list;
    return list;
}
} // namespace

// --- Indicators -----------------------------------------------------------------------------------
void OffScreenIndicator::OnEnable() {
    List().push_back(this);
}

// The list holds raw pointers, so the entry has to go before the indicator does.
void OffScreenIndicator::OnDisable() {
    std::erase(List(), this);
}

const std::vector<OffScreenIndicator*>& OffScreenIndicator::Enabled() {
    return List();
}

// --- Renderer -------------------------------------------------------------------------------------
Text* OffScreenIndicatorRenderer::Arrow(size_t i) {
    while (arrows_.size() <= i) {
        CreationScope scope(World::Current());
        GameObject* o = World::Current().CreateObject("Arrow", &transform());
        auto* rect = o->AddComponent<RectTransform>();
        // The box is fixed when the arrow is made: at size 54 it is 86.4 wide, which leaves room
        // for a warning's glyph of 72.
        rect->sizeDelta = {size * 1.6f, size * 1.6f};
        auto* label = o->AddComponent<Text>();
        label->bold = true;
        arrows_.emplace_back(o);
    }
    GameObject* o = arrows_[i].Get();
    return o ? o->GetComponent<Text>() : nullptr;
}

// Where each indicator's arrow would stand this frame, nearest first: emphasized ones, then red ones,
// then by how far beyond the screen's middle their object stands.
void OffScreenIndicatorRenderer::Collect(const Camera& camera, const Canvas& canvas, vec2 lo, vec2 hi) {
    candidates_.clear();
    auto* area = GetComponent<RectTransform>();
    const vec2 middle = (lo + hi) * 0.5f;
    const vec2 screenLo = area->rectMin, screenHi = area->rectMin + area->rectSize;
    for (OffScreenIndicator* indicator : OffScreenIndicator::Enabled()) {
        if (!indicator->isActiveAndEnabled()) continue;
        vec3 s = camera.WorldToScreenPoint(indicator->transform().position() + vec3(0, indicator->height, 0));
        vec2 p = canvas.ScreenToCanvas(vec2(s.x, s.y));
        bool behind = s.z <= 0;
        if (behind) p = middle - (p - middle); // the way to a point behind the camera is the other way
        if (!behind && p.x >= screenLo.x && p.x <= screenHi.x && p.y >= screenLo.y && p.y <= screenHi.y)
            continue; // in view
        vec2 d = p - middle;
        if (d.x == 0 && d.y == 0) d = {0, -1};
        float far = glm::length(d) + (behind ? 1e6f : 0.0f);
        int rank = indicator->emphasized ? 0 : indicator->warning ? 1 : 2;
        candidates_.push_back({indicator, d, far, rank});
    }
    // In order of rank, then nearest first, ties kept in the order met: sorted in place by insertion
    // (a screen holds a few dozen arrows at most), as std::stable_sort would take a buffer from the
    // heap every frame.
    auto before = [](const Candidate& a, const Candidate& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.far < b.far;
    };
    for (size_t i = 1; i < candidates_.size(); ++i) {
        Candidate c = candidates_[i];
        size_t j = i;
        for (; j > 0 && before(c, candidates_[j - 1]); --j) candidates_[j] = candidates_[j - 1];
        candidates_[j] = c;
    }
}

void OffScreenIndicatorRenderer::OnLateUpdate() {
    // Room for every indicator there is, taken when they come (a level's targets arrive together):
    // a wave setting out later, or more arrows than ever before, never grows a list mid-fight.
    const size_t indicators = OffScreenIndicator::Enabled().size();
    candidates_.reserve(indicators);
    shownList_.reserve(indicators);
    counts_.reserve(indicators);
    arrows_.reserve(maxArrows > 0 ? std::min(indicators, static_cast<size_t>(maxArrows)) : indicators);
    shown_ = 0;
    shownList_.clear();
    Camera* camera = Camera::main();
    auto* area = GetComponent<RectTransform>();
    Canvas* canvas = area ? CanvasOf(*area) : nullptr;
    if (camera && area && canvas) {
        const vec2 lo = area->rectMin + vec2(leftMargin, bottomMargin);
        const vec2 hi = area->rectMin + area->rectSize - vec2(margin, topMargin);
        const vec2 middle = (lo + hi) * 0.5f;
        Collect(*camera, *canvas, lo, hi);
        counts_.clear();
        for (const Candidate& c : candidates_) {
            // The arrow's centre keeps half its glyph from the free area's edges.
            OffScreenIndicator* indicator = c.indicator;
            const float glyph = indicator->emphasized ? size * 1.5f
                                : indicator->warning  ? size * 4 / 3
                                                      : size;
            const vec2 half = (hi - lo) * 0.5f - vec2(glyph, glyph) * 0.5f;
            if (half.x <= 0 || half.y <= 0) continue;
            const vec2 d = c.way;
            float tx = d.x != 0 ? half.x / std::fabs(d.x) : 1e9f,
                  ty = d.y != 0 ? half.y / std::fabs(d.y) : 1e9f;
            bool side = tx < ty;
            vec2 at = middle + d * std::min(tx, ty);
            // Arrows that would stand on one another are one arrow with a count.
            auto same = std::find_if(shownList_.begin(), shownList_.end(), [&](const Shown& s) {
                return glm::length(s.at - at) < size * clusterSpan;
            });
            if (same != shownList_.end()) {
                ++counts_[static_cast<size_t>(same - shownList_.begin())];
                continue;
            }
            if (maxArrows > 0 && shown_ >= maxArrows) continue;
            Text* arrow = Arrow(static_cast<size_t>(shown_));
            if (!arrow) continue;
            arrow->gameObject().SetActive(true);
            arrow->text = side ? (d.x > 0 ? "\u25b6" : "\u25c0") : (d.y > 0 ? "\u25b2" : "\u25bc");
            arrow->color = indicator->warning ? indicator->warningColor : indicator->color;
            arrow->fontSize = glyph;
            if (auto* rect = arrow->GetComponent<RectTransform>()) rect->SetCanvasPosition(at);
            ++shown_;
            shownList_.push_back({indicator, at, glm::normalize(d), 1});
            counts_.push_back(1);
        }
        for (size_t i = 0; i < shownList_.size(); ++i) {
            shownList_[i].count = counts_[i];
            if (counts_[i] < 2) continue;
            if (Text* arrow = Arrow(i)) arrow->text += std::to_string(counts_[i]);
        }
    }
    for (size_t i = static_cast<size_t>(shown_); i < arrows_.size(); ++i)
        if (GameObject* o = arrows_[i].Get(); o && o->activeSelf()) o->SetActive(false);
}

} // namespace engine::ui
