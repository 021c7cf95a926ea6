#pragma once
// Registers the easing curves with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine::tween {

void RegisterTweenTypes();

} // namespace engine::tween
