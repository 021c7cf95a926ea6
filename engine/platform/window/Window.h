#pragma once
// The game's window: a GL drawing surface with its input, behind a small interface so
// that the desktop backend (SDL2) can be joined later by a browser one without the
// renderer or the game noticing. One window per process.

#include "engine/platform/window/WindowEvent.h"

#include <memory>
#include <string>

namespace engine::platform {

// Which GL the context speaks; the renderer picks its shader header from it.
enum class GlApi : std::uint8_t {
    Desktop33, // OpenGL 3.3 core or later
    Es30,      // OpenGL ES 3.0 or later (phones, WebGL 2)
};

struct WindowDesc {
    std::string title = "Skyraid";
    int width = 720; // window size in screen units; a phone held upright by default
    int height = 1280;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;      // no window on screen (tests, screenshots)
    bool vsync = true;        // wait for the display between frames
    int samples = 4;          // multisampling; 0 for none; fewer are tried if refused
    bool preferEs = false;    // ask for OpenGL ES first
    bool mouseAsTouch = true; // the left button also acts as finger 0 (desktop play)
    bool fitDisplay = false;  // shrink to the display's usable area, keeping the shape (an upright
                              // phone's 1280 rows do not fit most desktop screens)
};

// A window nobody sees, drawing as fast as it can: for tests, benchmarks and screenshots.
inline WindowDesc OffscreenWindow(int width, int height, int samples = 0) {
    WindowDesc desc;
    desc.width = width;
    desc.height = height;
    desc.hidden = true;
    desc.vsync = false;
    desc.samples = samples;
    return desc;
}

class Window {
public:
    virtual ~Window() = default;

    // ---- Frame
    virtual void Swap() = 0;                                        // show the frame just drawn
    virtual bool PollEvent(WindowEvent& out) = 0;                   // next pending event; false when none
    virtual bool WaitEvent(WindowEvent& out, int milliseconds) = 0; // the next one, waiting that long at most
    virtual void DrawableSize(int& width, int& height) const = 0;   // GL pixels
    virtual GlApi Api() const = 0;
    virtual int Samples() const = 0; // multisampling actually granted

    // ---- Settings
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetFullscreen(bool on) = 0;
    // Windowed: the window's size in screen units. Full screen: the display mode nearest to it;
    // false when the display refuses (the picture then stays at the desktop's size).
    virtual bool SetResolution(int width, int height) = 0;
    virtual bool Fullscreen() const = 0;
    virtual void SetVsync(bool on) = 0;
    virtual void ShowPointer(bool shown) = 0; // the system's mouse pointer over the window
};

// Opens the window with a current GL context. On failure returns null and says why in
// `error` (no display, no GL 3.3 / ES 3.0, ...).
std::unique_ptr<Window> OpenWindow(const WindowDesc& desc, std::string& error);

} // namespace engine::platform
