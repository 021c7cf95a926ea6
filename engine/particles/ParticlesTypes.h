#pragma once
// Registers the particle system with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine {

void RegisterParticlesTypes();

} // namespace engine
