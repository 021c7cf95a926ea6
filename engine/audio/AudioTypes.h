#pragma once
// Registers the audio source and the buses it plays on with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine {

void RegisterAudioTypes();

} // namespace engine
