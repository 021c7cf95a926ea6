/*
 * Picks a place in the world when the hint shows, then moves the hint over it in each late update.
 * Enabling resets the state and calls Choose; OnLateUpdate calls Choose again while there is still
 * nothing to point at. For a target it also checks the road base's list and fires the event when
 * the target has left it. Placing the hint moves the label too, so the label's correction is
 * worked out after it.
 */
#include "game/tutorial/TutorialPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldAnchor.h"
#include "game/airship/PlayerController.h"
#include "game/front/RoadBase.h"
#include "game/roads/EndOfPathController.h"

using namespace engine;

// The numbers repeat those of the enum in the header; the two must stay equal, or an authored
// value would select another place.
SKY_REGISTER_ENUM_NAMED(TutorialPointer::Aim, TutorialPointerAim, "TutorialPointer.Aim",
                        {{"Airship", 0}, {"NearestTarget", 1}, {"RoadEnd", 2}});

SKY_REGISTER_COMPONENT(TutorialPointer) {
    r.Field("aim", &TutorialPointer::aim);
    r.Field("height", &TutorialPointer::height);
    r.Field("screenOffset", &TutorialPointer::screenOffset);
    r.Field("onTargetDestroyed", &TutorialPointer::onTargetDestroyed);
    r.Field("label", &TutorialPointer::label);
}

namespace {
// A target stands as long as the road base lists it, so with no road base nothing stands.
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
    // The label goes back to its own place before the shift is zeroed; the other way round, the
    // old shift would become part of that place for good.
    if (label) label->SetCanvasPosition(label->PivotPoint() - labelShift_);
    labelShift_ = {0, 0};
    Choose();
}

// Leaves pointedAt as it was when nothing suits, which after OnEnable means null and so another
// try next frame.
void TutorialPointer::Choose() {
    Transform* airship = PlayerController::instance ? &PlayerController::instance->transform() : nullptr;
    switch (aim) {
    case Aim::Airship:
        if (airship) pointedAt = airship;
        break;
    case Aim::NearestTarget: {
        if (!RoadBase::instance) break;
        vec3 from = airship ? airship->position() : vec3(0, 0, 0);
        // This start value is also a limit: a target that far away or farther is never chosen. Of
        // two equally near targets the first in the list wins.
        float best = RoadBase::kNoTargetBeyond;
        for (const Ref<Transform>& t : RoadBase::instance->targets) {
            if (!t) continue;
            vec3 d = t->position() - from;
            // Distance over the ground, height left out: with the airship at (0, 30, 0), a target
            // at (3, 0, 4) is 5 away.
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
    // The flag is raised before the handlers run, so the event goes out once per showing. It also
    // stops Choose from moving the hint to another target afterwards.
    if (aim == Aim::NearestTarget && !reported_ && !Standing(pointedAt.Get())) {
        reported_ = true;
        onTargetDestroyed.Invoke(&gameObject());
        return;
    }
    auto* rect = GetComponent<ui::RectTransform>();
    if (!rect || !pointedAt) return;
    // Unscaled time keeps the hint bobbing while the game is paused.
    bob_ += time::UnscaledDelta();
    // Swings 10 pixels either way about every 1.26 s (2 pi / 5). With the default offset of 60 the
    // height runs between 50 and 70.
    vec2 offset = screenOffset + vec2(0, 10 * std::sin(bob_ * 5));
    if (ui::PlaceAtWorldPoint(*rect, pointedAt->position() + vec3(0, height, 0), offset)) KeepLabelOnScreen();
}

void TutorialPointer::KeepLabelOnScreen() {
    ui::Canvas* canvas = label ? ui::CanvasOf(*label) : nullptr;
    auto* screen = canvas ? canvas->GetComponent<ui::RectTransform>() : nullptr;
    if (!screen) return;
    constexpr float kEdge = 8; // canvas units left between the label and the screen's edge
    // Measured from the unshifted place each frame; starting from the shifted one would make the
    // label jump back as soon as it fitted. Example on x: home 40, width 100 and pivot 0.5 give a
    // box from -10 to 90; with the screen starting at 0 the edge is 8, so the shift is 18 and the
    // label goes to 58.
    const vec2 home = label->PivotPoint() - labelShift_;
    const vec2 lo = home - label->rectSize * label->pivot;
    const vec2 hi = lo + label->rectSize;
    const vec2 screenLo = screen->rectMin + vec2(kEdge, kEdge);
    const vec2 screenHi = screen->rectMin + screen->rectSize - vec2(kEdge, kEdge);
    vec2 shift{0, 0};
    for (int axis = 0; axis < 2; ++axis)
        shift[axis] = ui::ShiftInside(lo[axis], hi[axis], screenLo[axis], screenHi[axis]);
    labelShift_ = shift;
    label->SetCanvasPosition(home + shift);
}
