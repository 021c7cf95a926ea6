/*
 * Plays a structure's hit reaction as a routine: the size punch starts at once, the red is held
 * for a wait, and the caller's handle is cleared last, which is what allows the next flash.
 */
#include "game/structures/HitFlash.h"

#include "engine/tween/Tween.h"

// The tint reference is used after the waits, so the handle it refers to has to outlive the
// routine.
engine::Routine StructureHitFlash(engine::Ref<engine::GameObject> original,
                                  engine::Ref<engine::MeshRenderer> renderer, HitFlashTiming timing,
                                  engine::RoutineHandle& tint) {
    if (original) {
        // Finishes a tween still running on the object, so that punches do not build on a
        // half-changed scale.
        engine::tween::Complete(*original);
        engine::tween::PunchScale(original->transform(), engine::vec3(timing.punch), timing.punchTime, 1, 0);
    }
    if (renderer) {
        renderer->material().SetColor("_BaseColor", engine::Color::Red());
        co_await engine::Wait{timing.redTime};
        // Tested again because the renderer may have gone during the wait.
        if (renderer) renderer->material().SetColor("_BaseColor", engine::Color::White());
        if (timing.pause > 0) co_await engine::Wait{timing.pause};
    }
    tint.Clear();
}
