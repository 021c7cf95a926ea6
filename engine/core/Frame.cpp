// The frame loop. This is the one place where the order of a frame is written down.
//
// World::RunFrame(dt), dt being the frame's length. The game's own runs, in the window and headless
// alike, give every frame the same fixed length (1/60 s); the window plays as many of them as real
// time has made due and draws after them, so the same input is the same game however it is shown:
//
//   1. Clock       game time += dt × time scale; unscaled time += dt; frame count + 1.
//   2. Input       FramePhase::Input systems: platform events become keys, fingers, pointers.
//   3. Start       OnStart for every component that became live since the last frame.
//   4. Physics     as many fixed steps of 0.02 game seconds as the accumulated game time holds
//                  (none while paused). Each step: OnFixedUpdate of every live component, then
//                  FramePhase::FixedStep systems (simulation; trigger enter/stay/leave to both sides).
//   5. Interface   FramePhase::BeforeUpdate systems: pointer presses, drags, clicks on widgets.
//   6. Update      OnStart for components made live in 4-5, then OnUpdate of every live component.
//   7. Animation   FramePhase::AfterUpdate systems: value animations, particles (and their hits),
//                  clip animations.
//   8. Routines    timed routines whose wait is over: next frame, game or real seconds, conditions.
//   9. Late        OnLateUpdate of every live component (world-anchored widgets follow here).
//  10. Drawing     FramePhase::Render systems, then OnDrawGui immediate-mode passes.
//  11. End         routines waiting for the end of the frame.
//  12. Cleanup     deferred and due delayed destroys, then a requested scene load.
//
// Components and routines added during a phase take part from their next opportunity: a component
// created during Update gets OnStart at step 3 of the next frame; a routine started during a phase
// runs at once up to its first wait, which never ends in the frame it began (except EndOfFrame).

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/internal/Prefetch.h"

namespace engine {

namespace {
// The first lines of a component: the base's fields and most of a small component's own.
constexpr size_t kComponentPrefetchLines = 3;
} // namespace

// The pass over one hook list: every live component, in the order they were added.
template <class Fn> void World::ForEachLive(Component::HookList l, Fn&& fn) {
    auto& list = lists_[l];
    ++list.iterating;
    for (size_t i = 0, n = list.items.size(); i < n; ++i) {
        // Components and their objects lie all over the heap: prefetch the component a few places
        // on, then the pose of its object once the component has had time to arrive. The list is
        // read afresh each time: a call may add a component and move the list's storage.
        if (i + 8 < n)
            if (const Component* ahead = list.items[i + 8]) PrefetchLines(ahead, kComponentPrefetchLines);
        if (i + 4 < n)
            if (const Component* ahead = list.items[i + 4])
                Transform::PrefetchPose(&ahead->gameObject().transform());
        if (Component* c = list.items[i]) fn(c);
    }
    --list.iterating;
    CompactList(l);
}

void World::RunFrame(float dt) {
    World* outer = SwapCurrent(this);

    // 1. Clock
    clock_.unscaledDeltaTime = dt;
    clock_.unscaledTime += dt;
    float scaled = dt * clock_.timeScale;
    clock_.deltaTime = scaled;
    clock_.time += scaled;
    clock_.fixedAccumulator += std::min(scaled, clock_.maximumDeltaTime);
    clock_.frameCount += 1;

    auto run = [&](FramePhase phase) {
        auto& list = systems_[static_cast<int>(phase)];
        for (size_t i = 0; i < list.size(); ++i) list[i]->RunPhase(phase, *this);
    };

    // 2. Input
    keyboard_.BeginFrame();
    run(FramePhase::Input);

    // 3. Start
    FlushStarts();

    // 4. Physics
    const double step = clock_.fixedDeltaTime;
    while (clock_.fixedAccumulator + 1e-9 >= step) {
        clock_.fixedAccumulator -= step;
        clock_.inFixedStep = true;
        clock_.deltaTime = clock_.fixedDeltaTime;
        ForEachLive(Component::kListFixed, [](Component* c) { c->OnFixedUpdate(); });
        run(FramePhase::FixedStep);
        clock_.inFixedStep = false;
        clock_.deltaTime = scaled;
    }
    if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;

    // 5. Interface
    run(FramePhase::BeforeUpdate);

    // 6. Update
    FlushStarts();
    ForEachLive(Component::kListUpdate, [](Component* c) { c->OnUpdate(); });

    // 7. Animation
    run(FramePhase::AfterUpdate);

    // 8. Routines
    scheduler_.ResumeFrame(clock_);

    // 9. Late
    ForEachLive(Component::kListLate, [](Component* c) { c->OnLateUpdate(); });

    // 10. Drawing
    run(FramePhase::Render);
    ForEachLive(Component::kListGui, [](Component* c) { c->OnDrawGui(); });

    // 11. End of frame
    scheduler_.ResumeEndOfFrame(clock_);

    // 12. Cleanup
    RunEndOfFrameDestroys();
    if (sceneRequested_) {
        sceneRequested_ = false;
        LoadSceneNow(pendingScene_);
    }
    SwapCurrent(outer);
}

} // namespace engine
