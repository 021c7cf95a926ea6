#include "game/tutorial/TutorialPointer.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/WorldAnchor.h"
#include "game/airship/PlayerController.h"
#include "game/front/RoadBase.h"
#include "game/roads/EndOfPathController.h"

using namespace engine;

SKY_REGISTER_ENUM_NAMED(TutorialPointer::Aim, TutorialPointerAim, "TutorialPointer.Aim",
                        {{"Airship", 0}, {"NearestTarget", 1}, {"RoadEnd", 2}});

SKY_REGISTER_COMPONENT(TutorialPointer) {
    r.Field("aim", &TutorialPointer::aim);
    r.Field("height", &TutorialPointer::height);
    r.Field("screenOffset", &TutorialPointer::screenOffset);
    r.Field("onTargetDestroyed", &TutorialPointer::onTargetDestroyed);
}

namespace {
bool Standing(const Transform* target) {
    if (!target || !RoadBase::instance) return false;
    for (const Ref<Transform>& t : RoadBase::instance->targets)
        if (t.Get() == target) return true;
    return false;
}
} // namespace

void TutorialPointer::OnEnable() {
    pointedAt = nullptr;
    reported_ = false;
    bob_ = 0;
    Choose();
}

void TutorialPointer::Choose() {
    Transform* airship = PlayerController::instance ? &PlayerController::instance->transform() : nullptr;
    switch (aim) {
    case Aim::Airship:
        if (airship) pointedAt = airship;
        break;
    case Aim::NearestTarget: {
        if (!RoadBase::instance) break;
        vec3 from = airship ? airship->position() : vec3(0, 0, 0);
        float best = RoadBase::kNoTargetBeyond;
        for (const Ref<Transform>& t : RoadBase::instance->targets) {
            if (!t) continue;
            vec3 d = t->position() - from;
            float distance = std::sqrt(d.x * d.x + d.z * d.z);
            if (distance < best) best = distance, pointedAt = t;
        }
        break;
    }
    case Aim::RoadEnd:
        if (auto* end = World::Current().FindObjectOfType<EndOfPathController>())
            pointedAt = &end->transform();
        break;
    }
}

void TutorialPointer::OnLateUpdate() {
    if (!pointedAt) {
        if (!reported_) Choose(); // the level may not have registered its targets yet
        if (!pointedAt) return;
    }
    if (aim == Aim::NearestTarget && !reported_ && !Standing(pointedAt.Get())) {
        reported_ = true;
        onTargetDestroyed.Invoke(&gameObject());
        return;
    }
    auto* rect = GetComponent<ui::RectTransform>();
    if (!rect || !pointedAt) return;
    bob_ += time::UnscaledDelta();
    vec2 offset = screenOffset + vec2(0, 10 * std::sin(bob_ * 5));
    ui::PlaceAtWorldPoint(*rect, pointedAt->position() + vec3(0, height, 0), offset);
}
