#pragma once
// Registers the physics layer rules with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine {

void RegisterRuntimeTypes();

} // namespace engine
