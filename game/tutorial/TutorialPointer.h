#pragma once
// A tutorial hint that stands over a place of the battlefield: the airship, the nearest target still
// standing, or the end of the enemy's road. It bobs over its place on screen, placed late in the
// frame like every world-anchored widget, and when it points at a target it tells its
// `onTargetDestroyed` list (with its own object) once that target has fallen. Its `label` slides
// sideways and up or down as far as it must to stay whole on the screen when the place is near an
// edge; the rest of the hint keeps pointing at the place.

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class TutorialPointer : public engine::Component {
public:
    enum class Aim : int32_t { Airship = 0, NearestTarget = 1, RoadEnd = 2 };

    // --- Authored ---------------------------------------------------------------------------------
    Aim aim = Aim::NearestTarget;
    float height = 4;                 // world units above the place
    engine::vec2 screenOffset{0, 60}; // window pixels from the place's screen point
    engine::EventList onTargetDestroyed;
    engine::Ref<engine::ui::RectTransform> label; // kept on the screen

    // --- State ------------------------------------------------------------------------------------
    engine::Ref<engine::Transform> pointedAt; // chosen when the hint shows

    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Choose();
    void KeepLabelOnScreen();
    engine::vec2 labelShift_{0, 0}; // canvas units the label stands moved from its own place
    bool reported_ = false;
    float bob_ = 0;
};
