#pragma once
// Registers the asset kinds a content file may define with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine::content {

void RegisterContentTypes();

} // namespace engine::content
