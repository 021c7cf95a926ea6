#pragma once
// Registers every component, record and enum of the game with the engine's registry, so that the
// content loader and the save find them by name. Call once at start, after RegisterEngineTypes();
// calling it again changes nothing.

void RegisterGameTypes();
