#pragma once
// Registers the feedback players with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine::feedback {

void RegisterFeedbackTypes();

} // namespace engine::feedback
