#pragma once
// Registers meshes and cameras with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine {

void RegisterGraphicsTypes();

} // namespace engine
