#pragma once
// The boss fortress on the battle screen: the card that announces it and, under the top bar, its
// health line for the fortress as a whole, from the card until it falls.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class FortressPanel : public engine::Component {
public:
    static engine::Ref<FortressPanel> instance;

    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> card; // the announcement, shown for cardSeconds
    engine::Ref<engine::Animation> _animation;
    float cardSeconds = 3;
    engine::Ref<engine::GameObject> line; // the health line's frame
    engine::Ref<engine::ui::Image> fill;  // its fill: the share of health standing

    // --- Operations -------------------------------------------------------------------------------
    void ShowCard();
    void ShowHealth(float share); // shows the line at this share of full health
    void HideHealth();
    bool HealthShown() const;

    void OnCreate() override { instance = this; }

private:
    engine::Routine Card();
    engine::RoutineHandle card_;
};
