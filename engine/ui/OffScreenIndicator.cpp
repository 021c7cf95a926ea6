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
}

SKY_REGISTER_COMPONENT(OffScreenIndicatorRenderer) {
    r.Field("margin", &OffScreenIndicatorRenderer::margin);
    r.Field("leftMargin", &OffScreenIndicatorRenderer::leftMargin);
    r.Field("topMargin", &OffScreenIndicatorRenderer::topMargin);
    r.Field("bottomMargin", &OffScreenIndicatorRenderer::bottomMargin);
    r.Field("size", &OffScreenIndicatorRenderer::size);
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
        rect->sizeDelta = {size * 1.6f, size * 1.6f};
        auto* label = o->AddComponent<Text>();
        label->bold = true;
        arrows_.emplace_back(o);
    }
    GameObject* o = arrows_[i].Get();
    return o ? o->GetComponent<Text>() : nullptr;
}

void OffScreenIndicatorRenderer::OnLateUpdate() {
    shown_ = 0;
    shownList_.clear();
    Camera* camera = Camera::main();
    auto* area = GetComponent<RectTransform>();
    Canvas* canvas = area ? CanvasOf(*area) : nullptr;
    if (camera && area && canvas) {
        const vec2 lo = area->rectMin + vec2(leftMargin, bottomMargin);
        const vec2 hi = area->rectMin + area->rectSize - vec2(margin, topMargin);
        for (OffScreenIndicator* indicator : OffScreenIndicator::Enabled()) {
            // The arrow's centre keeps half its glyph from the free area's edges.
            const float glyph = indicator->warning ? size * 4 / 3 : size;
            const vec2 middle = (lo + hi) * 0.5f;
            const vec2 half = (hi - lo) * 0.5f - vec2(glyph, glyph) * 0.5f;
            if (!indicator->isActiveAndEnabled() || half.x <= 0 || half.y <= 0) continue;
            vec3 s =
                camera->WorldToScreenPoint(indicator->transform().position() + vec3(0, indicator->height, 0));
            vec2 p = canvas->ScreenToCanvas(vec2(s.x, s.y));
            bool behind = s.z <= 0;
            if (behind) p = middle - (p - middle); // the way to a point behind the camera is the other way
            const vec2 screenLo = area->rectMin, screenHi = area->rectMin + area->rectSize;
            if (!behind && p.x >= screenLo.x && p.x <= screenHi.x && p.y >= screenLo.y && p.y <= screenHi.y)
                continue; // in view
            vec2 d = p - middle;
            if (d.x == 0 && d.y == 0) d = {0, -1};
            float tx = d.x != 0 ? half.x / std::fabs(d.x) : 1e9f,
                  ty = d.y != 0 ? half.y / std::fabs(d.y) : 1e9f;
            bool side = tx < ty;
            vec2 at = middle + d * std::min(tx, ty);
            Text* arrow = Arrow(static_cast<size_t>(shown_));
            if (!arrow) continue;
            arrow->gameObject().SetActive(true);
            arrow->text = side ? (d.x > 0 ? "\u25b6" : "\u25c0") : (d.y > 0 ? "\u25b2" : "\u25bc");
            arrow->color = indicator->warning ? indicator->warningColor : indicator->color;
            arrow->fontSize = glyph;
            if (auto* rect = arrow->GetComponent<RectTransform>()) rect->SetCanvasPosition(at);
            ++shown_;
            shownList_.push_back({indicator, at, glm::normalize(d)});
        }
    }
    for (size_t i = static_cast<size_t>(shown_); i < arrows_.size(); ++i)
        if (GameObject* o = arrows_[i].Get(); o && o->activeSelf()) o->SetActive(false);
}

} // namespace engine::ui
