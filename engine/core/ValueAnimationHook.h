#pragma once
// The one call the game makes into the value-animation library without depending on it: discard
// every running value animation (and the library's pools) when a level restarts. The library
// installs its own clear here when it starts up; until one is installed the call does nothing.

#include <functional>

namespace engine::valueanim {

// Installs the library's global clear; an empty function removes it.
void SetKillAll(std::function<void()> killAll);
bool HasKillAll();
// Discards every running value animation; nothing when no library is installed.
void KillAll();

}  // namespace engine::valueanim
