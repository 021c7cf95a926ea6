#pragma once
// The screen as the game sees it: its size in pixels and the resolution and frame rate the game
// asked for. The window layer keeps the size current; headless runs use a portrait phone screen.

namespace engine {

struct Screen {
    static int width;
    static int height;
    static int targetFrameRate; // frames per second the frame pacing aims at
    static int requestedWidth;  // last SetResolution request (0: none)
    static int requestedHeight;
    static bool requestedFullScreen;
    static bool showCursor;
    // What the device's notches, rounded corners and system bars cover, in pixels from each edge;
    // the interface keeps its controls inside the rest (the safe area). The platform sets them.
    static int safeLeft, safeRight, safeTop, safeBottom;

    static void SetResolution(int w, int h, bool fullScreen) {
        requestedWidth = w;
        requestedHeight = h;
        requestedFullScreen = fullScreen;
    }
};

} // namespace engine
