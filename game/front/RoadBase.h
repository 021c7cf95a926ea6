#pragma once
// The front line: every bunker, building and enemy unit of the level layout, registered when the
// level starts. Each destruction slides the progress bar, two within a second praise the player
// with the "perfect" text, and the last one wins the level.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RoadBase : public engine::Component {
public:
    static constexpr float kNoTargetBeyond = 1000; // nothing this far away is ever the nearest

    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<RoadBase> instance;
    std::vector<engine::Ref<engine::Transform>> targets; // the targets still standing
    int32_t allCount = 0;
    int32_t currentCount = 0;
    engine::RoutineHandle checkTexts; // the open "perfect" window

    // --- Operations -------------------------------------------------------------------------------
    engine::Transform* GetSomethingToAttack(const engine::Transform* unite, float MaxDistance) const;
    void RemoveObject(engine::Transform* tra); // once per destroyed target
    float GetWarSliderValue() const;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instance = this; }
    void OnStart() override;

private:
    engine::Routine PerfectWindow();
};
