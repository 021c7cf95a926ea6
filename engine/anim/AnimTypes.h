#pragma once
// Registers animation clips, their keys, tracks and events, and the players of them with the engine's
// registry (once; calling again changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine {

void RegisterAnimTypes();

} // namespace engine
