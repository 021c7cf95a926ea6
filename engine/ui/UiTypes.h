#pragma once
// Registers the UI widgets with the engine's registry (once; calling again
// changes nothing). engine/EngineTypes.h registers every service's types.

namespace engine::ui {

void RegisterUiTypes();

} // namespace engine::ui
