#include "game/hud/LastTargetsGuide.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/UiSystem.h"
#include "game/front/RoadBase.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

using engine::vec2;
using engine::vec3;

SKY_REGISTER_COMPONENT(LastTargetsGuide) {
    r.Field("fewCount", &LastTargetsGuide::fewCount);
    r.Field("fewShare", &LastTargetsGuide::fewShare);
    r.Field("leftText", &LastTargetsGuide::leftText);
    r.Field("leftPanel", &LastTargetsGuide::leftPanel);
    r.Field("markColor", &LastTargetsGuide::markColor);
    r.Field("markSize", &LastTargetsGuide::markSize);
    r.Field("markHeight", &LastTargetsGuide::markHeight);
}

namespace {
engine::ui::OffScreenIndicator* IndicatorOf(const engine::Transform& target) {
    return target.gameObject().GetComponent<engine::ui::OffScreenIndicator>();
}
bool Pointed(const engine::Transform& target) {
    auto* indicator = IndicatorOf(target);
    return indicator && indicator->isActiveAndEnabled();
}
} // namespace

engine::ui::Text* LastTargetsGuide::Mark(size_t i) {
    while (marks_.size() <= i) {
        engine::CreationScope scope(engine::World::Current());
        engine::GameObject* o = engine::World::Current().CreateObject("Mark", &transform());
        auto* rect = o->AddComponent<engine::ui::RectTransform>();
        rect->sizeDelta = {markSize * 2, markSize * 2};
        auto* label = o->AddComponent<engine::ui::Text>();
        label->bold = true;
        label->text = "\u25bc";
        marks_.emplace_back(o);
    }
    engine::GameObject* o = marks_[i].Get();
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}

engine::GameObject* LastTargetsGuide::Panel() const {
    if (engine::GameObject* panel = leftPanel.Get()) return panel;
    engine::ui::Text* label = leftText.Get();
    return label ? &label->gameObject() : nullptr;
}

void LastTargetsGuide::Emphasize(engine::ui::OffScreenIndicator* nearest) {
    if (emphasized_.Get() == nearest) return;
    if (engine::ui::OffScreenIndicator* old = emphasized_.Get()) old->emphasized = false;
    emphasized_ = nearest;
    if (nearest) nearest->emphasized = true;
}

void LastTargetsGuide::Stop() {
    guiding_ = false;
    shownLeft_ = 0;
    if (engine::GameObject* panel = Panel(); panel && panel->activeSelf()) panel->SetActive(false);
    for (const engine::Ref<engine::GameObject>& mark : marks_)
        if (engine::GameObject* o = mark.Get(); o && o->activeSelf()) o->SetActive(false);
}

// The standing target nearest the airship (on the ground plane), its indicator; with `enableAll`
// every standing target is pointed at again on the way.
engine::ui::OffScreenIndicator* LastTargetsGuide::Nearest(bool enableAll) const {
    RoadBase* front = RoadBase::instance.Get();
    engine::Transform* airship = GameHooks::airship ? GameHooks::airship() : nullptr;
    engine::ui::OffScreenIndicator* nearest = nullptr;
    float best = 1e30f;
    for (const engine::Ref<engine::Transform>& ref : front->targets) {
        engine::Transform* t = ref.Get();
        engine::ui::OffScreenIndicator* indicator = t ? IndicatorOf(*t) : nullptr;
        if (!indicator) continue;
        if (enableAll && !indicator->enabled()) indicator->enabled(true);
        if (!indicator->isActiveAndEnabled()) continue;
        vec3 d = airship ? t->position() - airship->position() : vec3(0);
        float far = d.x * d.x + d.z * d.z;
        if (far < best) best = far, nearest = indicator;
    }
    return nearest;
}

// Whether the screen shows any standing target.
bool LastTargetsGuide::AnyInView() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    const auto w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    for (const engine::Ref<engine::Transform>& ref : RoadBase::instance->targets) {
        engine::Transform* t = ref.Get();
        if (!t) continue;
        vec3 s = camera->WorldToScreenPoint(t->position());
        if (s.z > 0 && s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) return true;
    }
    return false;
}

void LastTargetsGuide::OnLateUpdate() {
    // Room for the marks taken on the first frame the guide runs, before any battle.
    if (marks_.capacity() == 0) marks_.reserve(16);
    RoadBase* front = RoadBase::instance.Get();
    GameManager* game = GameManager::instance.Get();
    const size_t left = front ? front->targets.size() : 0;
    bool playing = game && game->playingState == GameManager::PlayingState::Playing;
    if (!playing || left == 0) {
        Emphasize(nullptr);
        return Stop();
    }
    bool few = static_cast<int32_t>(left) <= fewCount ||
               static_cast<float>(left) <= fewShare * static_cast<float>(front->allCount);
    bool lost = true;
    for (size_t i = 0; lost && i < left; ++i)
        if (const engine::Transform* t = front->targets[i].Get(); t && Pointed(*t)) lost = false;
    if (!(few || lost)) {
        Stop();
        // Wandered off: the way back to the nearest target stands out.
        Emphasize(AnyInView() ? nullptr : Nearest(false));
        return;
    }
    guiding_ = true;
    // Every target left is pointed at again, and the nearest the airship stands out.
    engine::ui::OffScreenIndicator* nearest = Nearest(true);
    Emphasize(nearest);
    if (engine::GameObject* panel = Panel(); panel && !panel->activeSelf()) panel->SetActive(true);
    if (engine::ui::Text* label = leftText.Get(); label && left != shownLeft_)
        label->SetText(std::to_string(left) + " left"), shownLeft_ = left;
    // A mark bobs over each target in view.
    bob_ += engine::time::Delta();
    engine::Camera* camera = engine::Camera::main();
    auto* area = GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas* canvas = area ? engine::ui::CanvasOf(*area) : nullptr;
    size_t shown = 0;
    for (size_t i = 0; camera && canvas && i < left; ++i) {
        engine::Transform* t = front->targets[i].Get();
        if (!t) continue;
        vec3 s = camera->WorldToScreenPoint(t->position() + vec3(0, markHeight, 0));
        vec2 p = canvas->ScreenToCanvas(vec2(s.x, s.y));
        vec2 lo = area->rectMin, hi = area->rectMin + area->rectSize;
        if (s.z <= 0 || p.x < lo.x || p.y < lo.y || p.x > hi.x || p.y > hi.y) continue;
        engine::ui::Text* mark = Mark(shown);
        if (!mark) continue;
        bool isNearest = nearest && &nearest->transform() == t;
        mark->gameObject().SetActive(true);
        mark->color = markColor;
        mark->fontSize = isNearest ? markSize * 1.5f : markSize;
        float lift = 8 * std::sin(bob_ * 6);
        if (auto* rect = mark->GetComponent<engine::ui::RectTransform>())
            rect->SetCanvasPosition(p + vec2(0, lift));
        ++shown;
    }
    for (size_t i = shown; i < marks_.size(); ++i)
        if (engine::GameObject* o = marks_[i].Get(); o && o->activeSelf()) o->SetActive(false);
}
