#pragma once
// Registers player input and its bindings with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine::input {

void RegisterInputTypes();

} // namespace engine::input
