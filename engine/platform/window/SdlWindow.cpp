// The desktop (and Android) backend of the window: SDL2 for the window, the GL context
// and input; GL entry points come from libepoxy once the context is current.

#include "engine/platform/window/SdlKeys.h"
#include "engine/platform/window/Window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::platform {

namespace {

// One combination of GL flavour and multisample count for OpenWindow to attempt; samples of 0 asks
// for no multisampling.
struct ContextTry {
    GlApi api;
    int samples;
};

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_GLContext context, GlApi api, int samples)
        : _window(window), _context(context), _api(api), _samples(samples) {}

    // The context goes before the window it was made for. The last call pairs with the
    // SDL_InitSubSystem in OpenWindow, which SDL counts per subsystem.
    ~SdlWindow() override {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Swap() override { SDL_GL_SwapWindow(_window); }

    // Skips past events that Translate rejects, so false means the queue is empty and not merely
    // that the next event was of no interest.
    bool PollEvent(WindowEvent& out) override {
#ifdef __EMSCRIPTEN__
        FitCanvas();
#endif
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (Translate(event, out)) return true;
        }
        return false;
    }

    // Fixes the deadline once, so events that Translate rejects do not lengthen the wait. A zero
    // or negative time becomes a plain poll.
    bool WaitEvent(WindowEvent& out, int milliseconds) override {
        Uint32 until = SDL_GetTicks() + static_cast<Uint32>(std::max(0, milliseconds));
        SDL_Event event;
        for (;;) {
            // The unsigned subtraction read as a signed number keeps working when the tick counter
            // wraps: with a deadline of 100 and a clock at 130 it gives -30, which ends the wait.
            int left = static_cast<int>(until - SDL_GetTicks());
            // Once time is up, one last look without blocking still picks up an event that is
            // already queued.
            if (left <= 0) return PollEvent(out);
            if (SDL_WaitEventTimeout(&event, left) && Translate(event, out)) return true;
        }
    }

    void DrawableSize(int& width, int& height) const override {
#ifdef __EMSCRIPTEN__
        // The canvas's drawing buffer, which FitCanvas may keep below the screen's pixels.
        emscripten_get_canvas_element_size("#canvas", &width, &height);
#else
        SDL_GL_GetDrawableSize(_window, &width, &height);
#endif
    }

    GlApi Api() const override {
        return _api;
    }
    int Samples() const override {
        return _samples;
    }

    void SetTitle(const std::string& title) override {
        SDL_SetWindowTitle(_window, title.c_str());
    }

    // The desktop kind of fullscreen covers the screen at its present mode; a real mode change
    // happens in SetResolution.
    void SetFullscreen(bool on) override {
        SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    bool SetResolution(int width, int height) override {
#ifdef __EMSCRIPTEN__
        // The page decides the canvas's size on screen and the buffer follows the screen's pixels
        // (FitCanvas): a request made for a phone's screen would only make the picture soft there.
        (void)width;
        (void)height;
        FitCanvas();
        return true;
#else
        if (!Fullscreen()) {
            SDL_SetWindowSize(_window, width, height);
            return true;
        }
        // A real mode change: the closest mode the display offers, kept only if it is granted.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
        if (!SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(_window), &want, &got)) return false;
        if (SDL_SetWindowDisplayMode(_window, &got) != 0) return false;
        if (SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN) == 0) return true;
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return false;
#endif
    }

    // SDL's desktop fullscreen flag includes the plain fullscreen bit, so this one test is true
    // for both kinds.
    bool Fullscreen() const override {
        return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    void ShowPointer(bool shown) override {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }

    void SetVsync(bool on) override {
        // Adaptive sync first: a late frame shows at once instead of waiting a whole refresh.
        if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
        // Reached when sync is off or the driver refuses the adaptive interval -1: 1 waits for the
        // refresh, 0 swaps at once.
        SDL_GL_SetSwapInterval(on ? 1 : 0);
    }

private:
#ifdef __EMSCRIPTEN__
    // The drawing buffer is the canvas's size on the page times the device pixel ratio (a phone's
    // every pixel, so text and edges are sharp), held to at most 3 pixels a point and kMostPixels
    // in all, where the frame rate would suffer. The interface lays itself out on its reference size
    // whatever the pixels, so nothing the player sees moves. SDL sets the buffer to the full size on
    // every resize and rotation; this sets it back before the next picture.
    static constexpr double kMostRatio = 3;
    static constexpr double kMostPixels = 3.0e6; // a 390 x 844-point phone at 3x is 2.96 million
    void FitCanvas() const {
        double cssWidth = 0, cssHeight = 0;
        if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
            cssWidth < 1 || cssHeight < 1)
            return;
        double ratio = std::min(emscripten_get_device_pixel_ratio(), kMostRatio);
        double width = cssWidth * ratio, height = cssHeight * ratio;
        if (width * height > kMostPixels) {
            double scale = std::sqrt(kMostPixels / (width * height));
            width *= scale;
            height *= scale;
        }
        int want[2] = {std::max(1, static_cast<int>(std::round(width))),
                       std::max(1, static_cast<int>(std::round(height)))};
        int have[2] = {0, 0};
        emscripten_get_canvas_element_size("#canvas", &have[0], &have[1]);
        if (have[0] != want[0] || have[1] != want[1])
            emscripten_set_canvas_element_size("#canvas", want[0], want[1]);
    }
#endif

    // Mouse positions arrive in window units; the interface speaks drawable pixels.
    void PixelScale(float& sx, float& sy) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(_window, &ww, &wh);
        DrawableSize(dw, dh);
        sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
        sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    }

    static MouseButton ButtonFromSdl(Uint8 button) {
        switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return MouseButton::Other;
        }
    }

    bool Translate(const SDL_Event& event, WindowEvent& out) const {
        out = WindowEvent{};
        switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.type = WindowEventType::Quit;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            out.type = WindowEventType::Suspending;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = WindowEventType::Resumed;
            return true;
        case SDL_WINDOWEVENT:
            return TranslateWindow(event.window, out);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            out.key.key = KeyFromSdl(event.key.keysym.sym);
            out.key.repeat = event.key.repeat != 0;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            return TranslateMouse(event, out);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.type = event.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                       : event.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                    : WindowEventType::FingerMotion;
            out.finger.finger = static_cast<std::int64_t>(event.tfinger.fingerId);
            out.finger.x = event.tfinger.x;
            out.finger.y = event.tfinger.y;
            out.finger.dx = event.tfinger.dx;
            out.finger.dy = event.tfinger.dy;
            out.finger.pressure = event.tfinger.pressure;
            return true;
        default:
            return false;
        }
    }

    bool TranslateWindow(const SDL_WindowEvent& window, WindowEvent& out) const {
        switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = WindowEventType::FocusLost;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = WindowEventType::FocusGained;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            out.type = WindowEventType::Hidden;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            out.type = WindowEventType::Shown;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
#ifdef __EMSCRIPTEN__
            FitCanvas();
#endif
            out.type = WindowEventType::Resized;
            DrawableSize(out.resize.width, out.resize.height);
            return true;
        default:
            return false;
        }
    }

    // A touch screen also sends a mouse copy of every touch; the finger events carry it.
    bool TranslateMouse(const SDL_Event& event, WindowEvent& out) const {
        float sx, sy;
        if (event.type == SDL_MOUSEMOTION) {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            PixelScale(sx, sy);
            out.type = WindowEventType::MouseMotion;
            out.mouse.x = static_cast<float>(event.motion.x) * sx;
            out.mouse.y = static_cast<float>(event.motion.y) * sy;
            out.mouse.dx = static_cast<float>(event.motion.xrel) * sx;
            out.mouse.dy = static_cast<float>(event.motion.yrel) * sy;
            return true;
        }
        if (event.button.which == SDL_TOUCH_MOUSEID) return false;
        PixelScale(sx, sy);
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
        out.mouse.button = ButtonFromSdl(event.button.button);
        out.mouse.x = static_cast<float>(event.button.x) * sx;
        out.mouse.y = static_cast<float>(event.button.y) * sy;
        return true;
    }

    SDL_Window* _window;
    SDL_GLContext _context;
    GlApi _api;
    // The count GL reported for the finished context, which may differ from the one requested.
    int _samples;
};

// Must run before the window is created, since SDL picks the window's pixel format from these
// attributes. The reset clears what a previous attempt left, such as the forward-compatible flag,
// which is set for desktop GL and not for ES.
void SetContextAttributes(const ContextTry& attempt) {
    SDL_GL_ResetAttributes();
    bool es = attempt.api == GlApi::Es30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    if (!es) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}

// Scales the size down, keeping its shape, until it fits the first display's usable area with room
// for a title bar; a display that cannot be asked leaves the size alone.
void FitToDisplay(int& width, int& height) {
    constexpr int kTitleBar = 48;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= kTitleBar) return;
    // The 1.0 keeps a small window from being enlarged. A 1200 by 1600 request on a usable area of
    // 1000 by 848 leaves 800 for the height, so the scale is 0.5 and the result 600 by 800.
    const double scale = std::min({1.0, double(usable.w) / width, double(usable.h - kTitleBar) / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

} // namespace

std::unique_ptr<Window> OpenWindow(const WindowDesc& desc, std::string& error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, desc.mouseAsTouch ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }

    std::vector<ContextTry> tries;
    GlApi first = desc.preferEs ? GlApi::Es30 : GlApi::Desktop33;
    GlApi second = desc.preferEs ? GlApi::Desktop33 : GlApi::Es30;
    for (GlApi api : {first, second}) {
        if (desc.samples > 0) tries.push_back({api, desc.samples});
        tries.push_back({api, 0});
    }

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    int width = desc.width, height = desc.height;
    if (desc.fitDisplay && !desc.fullscreen) FitToDisplay(width, height);

    std::string reasons;
    for (const ContextTry& attempt : tries) {
        SetContextAttributes(attempt);
        SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window) {
            reasons += std::string(" window: ") + SDL_GetError() + ";";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            reasons += std::string(attempt.api == GlApi::Es30 ? " ES 3.0" : " GL 3.3") +
                       (attempt.samples > 0 ? " multisampled" : "") + ": " + SDL_GetError() + ";";
            SDL_DestroyWindow(window);
            continue;
        }
        // SDL asks the context just made, so this is what the driver gave, not what was asked.
        int samples = 0;
        if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0) samples = 0;
        auto result = std::make_unique<SdlWindow>(window, context, attempt.api, samples);
        result->SetVsync(desc.vsync);
        return result;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no OpenGL 3.3 or OpenGL ES 3.0 context could be made:" + reasons;
    return nullptr;
}

} // namespace engine::platform
