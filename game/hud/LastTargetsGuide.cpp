#include "game/hud/LastTargetsGuide.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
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
    r.Field("markColor", &LastTargetsGuide::markColor);
    r.Field("markSize", &LastTargetsGuide::markSize);
    r.Field("markHeight", &LastTargetsGuide::markHeight);
}

namespace {
bool Pointed(const engine::Transform& target) {
    auto* indicator = target.gameObject().GetComponent<engine::ui::OffScreenIndicator>();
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

void LastTargetsGuide::Stop() {
    guiding_ = false;
    shownLeft_ = 0;
    if (engine::ui::OffScreenIndicator* old = emphasized_.Get()) old->emphasized = false;
    emphasized_ = nullptr;
    if (engine::ui::Text* label = leftText.Get(); label && label->gameObject().activeSelf())
        label->gameObject().SetActive(false);
    for (const engine::Ref<engine::GameObject>& mark : marks_)
        if (engine::GameObject* o = mark.Get(); o && o->activeSelf()) o->SetActive(false);
}

void LastTargetsGuide::OnLateUpdate() {
    // Room for the marks taken on the first frame the guide runs, before any battle.
    if (marks_.capacity() == 0) marks_.reserve(16);
    RoadBase* front = RoadBase::instance.Get();
    GameManager* game = GameManager::instance.Get();
    const size_t left = front ? front->targets.size() : 0;
    bool playing = game && game->playingState == GameManager::PlayingState::Playing;
    bool few = left > 0 && (static_cast<int32_t>(left) <= fewCount ||
                            static_cast<float>(left) <= fewShare * static_cast<float>(front->allCount));
    bool lost = left > 0;
    for (size_t i = 0; lost && i < left; ++i)
        if (const engine::Transform* t = front->targets[i].Get(); t && Pointed(*t)) lost = false;
    if (!playing || !(few || lost)) return Stop();
    guiding_ = true;
    // Every target left is pointed at again, and the nearest the airship stands out.
    engine::Transform* airship = GameHooks::airship ? GameHooks::airship() : nullptr;
    engine::ui::OffScreenIndicator* nearest = nullptr;
    float best = 1e30f;
    for (const engine::Ref<engine::Transform>& ref : front->targets) {
        engine::Transform* t = ref.Get();
        auto* indicator = t ? t->gameObject().GetComponent<engine::ui::OffScreenIndicator>() : nullptr;
        if (!indicator) continue;
        if (!indicator->enabled()) indicator->enabled(true);
        vec3 d = airship ? t->position() - airship->position() : vec3(0);
        float far = d.x * d.x + d.z * d.z;
        if (far < best) best = far, nearest = indicator;
    }
    if (emphasized_.Get() != nearest) {
        if (engine::ui::OffScreenIndicator* old = emphasized_.Get()) old->emphasized = false;
        emphasized_ = nearest;
        if (nearest) nearest->emphasized = true;
    }
    if (engine::ui::Text* label = leftText.Get()) {
        if (!label->gameObject().activeSelf()) label->gameObject().SetActive(true);
        if (left != shownLeft_) label->SetText(std::to_string(left) + " left"), shownLeft_ = left;
    }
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
