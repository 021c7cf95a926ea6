#include "engine/core/Screen.h"

namespace engine {
int Screen::width = 720;
int Screen::height = 1280;
int Screen::targetFrameRate = 60;
int Screen::requestedWidth = 0;
int Screen::requestedHeight = 0;
bool Screen::requestedFullScreen = false;
bool Screen::showCursor = true;
int Screen::safeLeft = 0;
int Screen::safeRight = 0;
int Screen::safeTop = 0;
int Screen::safeBottom = 0;
} // namespace engine
