#pragma once
// The short reaction of a structure to a hit: its intact look punches in size, then its renderer
// flashes red and turns white again, with an optional pause after. The owner keeps the handle
// (`_tint`) so that only one flash runs at a time; the routine clears it when it ends.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Graphics.h"

struct HitFlashTiming {
    float punch = 0.1f;     // scale added on each axis
    float punchTime = 0.1f; // seconds
    float redTime = 0.1f;
    float pause = 0;
};

engine::Routine StructureHitFlash(engine::Ref<engine::GameObject> original,
                                  engine::Ref<engine::MeshRenderer> renderer, HitFlashTiming timing,
                                  engine::RoutineHandle& tint);
