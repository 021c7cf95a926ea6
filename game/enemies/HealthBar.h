#pragma once
// The small on-screen bar over enemy units, bunkers, buildings and the airship. Its fill is a
// fraction of full health: every hit moves it down by damage over full health, and the bar slides
// there. `Healing` is shown while a bunker heals.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/AnimatedProgressBar.h"

class HealthBar : public engine::Component {
public:
    engine::Ref<engine::feedback::AnimatedProgressBar> healthProgressBar; // starts full
    engine::Ref<engine::GameObject> Healing;

    // Moves the bar's target fill by `amount` (negative shrinks it), kept within 0..1.
    void ChangeHealth(float amount);
};
