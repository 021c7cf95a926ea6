#pragma once
// The SDL backend's key table: SDL key codes to our keys.

#include "engine/platform/window/Key.h"

#include <SDL.h>

namespace engine::platform {

Key KeyFromSdl(SDL_Keycode code);

} // namespace engine::platform
