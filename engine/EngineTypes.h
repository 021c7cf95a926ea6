#pragma once
// Registers the component, record, enum and asset types of every engine service (each service's
// list is engine/<service>/<Service>Types.cpp). Call once at start, before the game's types;
// calling it again changes nothing. A program that links only some services calls their lists.

namespace engine {

void RegisterEngineTypes();

} // namespace engine
