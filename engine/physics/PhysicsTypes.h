#pragma once
// Registers colliders and rigid bodies with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine {

void RegisterPhysicsTypes();

} // namespace engine
