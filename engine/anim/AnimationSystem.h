#pragma once
// The clip player of the world: every frame, in FramePhase::AfterUpdate, it advances each live
// Animation and Animator by the frame's game time (a time scale of 0 holds them), samples their
// clips onto the animated properties and fires the clips' events.
//
// Make it after the world and drop it before: `World world; AnimationSystem animations(world);`.

#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(World& world); // joins the world's AfterUpdate phase
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void RunPhase(FramePhase phase, World& world) override;
    void Step(float gameSeconds);

    // --- Live components (called from their OnEnable / OnDisable) ---------------------------------
    static void Join(Animation& a);
    static void Leave(Animation& a);
    static void Join(Animator& a);
    static void Leave(Animator& a);

private:
    World& world_;
};

} // namespace engine
