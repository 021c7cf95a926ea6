#pragma once
// The amount a tower has just paid, "+12", floating up from the tower for two seconds.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class IncomeText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> meshProUGUI;
    float riseSpeed = 40; // canvas units a second

    // Shows "+" and the whole part of the reward, and goes 2 s later.
    void Initlize(float Reward);
    // Rises from the screen point of a place on the battlefield.
    void FloatFrom(engine::vec3 worldPoint);

    void OnLateUpdate() override;

private:
    engine::vec3 from_{0, 0, 0};
    bool floating_ = false;
    float risen_ = 0;
};
