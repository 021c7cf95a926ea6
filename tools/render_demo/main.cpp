// render_demo: opens the portrait window and paints a small battle with its HUD, to
// show off and measure the renderer. `--screenshot FILE --frames N` writes frame N as a
// PNG and quits; `--frames N` alone runs N frames and prints the frame rate.

#include "DemoScene.h"

#include "engine/platform/window/Window.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Parse fills this and main reads it. The initial values are what a run without flags gets.
struct Options {
    std::string screenshot;
    long frames = 0; // 0: run until the window closes
    int width = 720, height = 1280;
    int samples = 4;
    bool es = false, vsync = true, hidden = false, fullscreen = false, shadows = true;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: render_demo [--screenshot FILE] [--frames N] [--size WxH] [--samples N] [--es]\n"
                 "                   [--no-vsync] [--no-shadows] [--hidden] [--fullscreen]\n");
}

// Walks the arguments once and stops at the first unknown flag or bad value, leaving `o` partly
// filled. That is harmless because main then prints the usage and exits with 2.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Taking a value also advances `i`, so the loop's own increment steps past it and the
        // value is not read as a flag. It gives nullptr when the flag is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            o.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            char* end = nullptr;
            // `*end` rejects trailing text such as "10x". Zero is refused too, so 0 in `frames`
            // can only mean that the flag was not given.
            if (!v || (o.frames = std::strtol(v, &end, 10)) <= 0 || *end) return false;
        } else if (arg == "--size") {
            const char* v = value();
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
                return false;
        } else if (arg == "--samples") {
            const char* v = value();
            if (!v || std::sscanf(v, "%d", &o.samples) != 1 || o.samples < 0) return false;
        } else if (arg == "--es")
            o.es = true;
        else if (arg == "--no-vsync")
            o.vsync = false;
        else if (arg == "--no-shadows")
            o.shadows = false;
        else if (arg == "--hidden")
            o.hidden = true;
        else if (arg == "--fullscreen")
            o.fullscreen = true;
        else
            return false;
    }
    // A screenshot needs a frame to stop at; without `--frames` it is the first one.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return true;
}

std::unique_ptr<engine::platform::Window> Open(const Options& options, std::string& error) {
    engine::platform::WindowDesc desc;
    desc.title = "Skyraid render demo";
    desc.width = options.width;
    desc.height = options.height;
    desc.vsync = options.vsync;
    desc.hidden = options.hidden;
    desc.fullscreen = options.fullscreen;
    desc.preferEs = options.es;
    desc.samples = options.samples;
    return engine::platform::OpenWindow(desc, error);
}

// The window's events of one frame, with the finger steering the stick; false once the window is
// to close (closed, or Escape).
bool HandleEvents(engine::platform::Window& window, const engine::render::DrawList& list,
                  demo::Stick& stick) {
    constexpr float kStickReach = 62.0f; // how far the knob may leave the ring's centre
    using engine::platform::WindowEventType;
    bool running = true;
    engine::platform::WindowEvent event;
    while (window.PollEvent(event)) {
        if (event.type == WindowEventType::Quit) running = false;
        if (event.type == WindowEventType::KeyDown && event.key.key == engine::platform::Key::Escape)
            running = false;
        glm::vec2 finger(event.finger.x * static_cast<float>(list.width),
                         event.finger.y * static_cast<float>(list.height));
        if (event.type == WindowEventType::FingerDown) stick = {true, finger, finger};
        if (event.type == WindowEventType::FingerMotion && stick.held) {
            glm::vec2 pull = finger - stick.centre;
            float length = glm::length(pull);
            stick.knob = stick.centre + (length > kStickReach ? pull * (kStickReach / length) : pull);
        }
        if (event.type == WindowEventType::FingerUp) stick.held = false;
    }
    return running;
}

bool WriteScreenshot(const engine::render::Renderer& renderer, const engine::render::DrawList& list,
                     const std::string& file) {
    std::string error;
    engine::render::Image image = renderer.ReadPixels(list.width, list.height);
    if (!engine::render::WritePng(image, file, error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return false;
    }
    std::printf("render_demo: wrote %s (%dx%d, %d draw calls)\n", file.c_str(), image.width, image.height,
                renderer.DrawCalls());
    return true;
}

void PrintSummary(const engine::platform::Window& window, const engine::render::Renderer& renderer,
                  const engine::render::DrawList& list, long frames, double seconds) {
    const engine::render::FrameStats& s = renderer.Stats();
    std::printf("render_demo: %ld frames in %.2f s = %.1f fps at %dx%d (%s, %d samples); "
                "%d draw calls, %d instances, %d particles, %d interface quads\n",
                frames, seconds, frames / seconds, list.width, list.height,
                window.Api() == engine::platform::GlApi::Es30 ? "GLES" : "GL", window.Samples(), s.drawCalls,
                s.instances, s.particles, s.uiQuads);
}

// Frames per second over the last half second or so (the first frame's own rate at the start).
class FrameRate {
public:
    using Clock = std::chrono::steady_clock;
    explicit FrameRate(Clock::time_point start) : lastReport_(start) {}
    float fps() const { return fps_; }
    void Frame(Clock::time_point now) {
        ++framesSinceReport_;
        double since = std::chrono::duration<double>(now - lastReport_).count();
        if (since >= 0.5 || fps_ == 0) {
            fps_ = static_cast<float>(framesSinceReport_ / since);
            framesSinceReport_ = 0;
            lastReport_ = now;
        }
    }

private:
    Clock::time_point lastReport_;
    long framesSinceReport_ = 0;
    float fps_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }
    std::string error;
    auto window = Open(options, error);
    if (!window) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }
    engine::render::Renderer renderer;
    if (!renderer.Init({window->Api() == engine::platform::GlApi::Es30}, error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
    }

    engine::render::DrawList list;
    demo::Stick stick;
    using Clock = FrameRate::Clock;
    auto start = Clock::now();
    FrameRate rate(start);
    bool running = true;
    for (long frame = 1; running; ++frame) {
        window->DrawableSize(list.width, list.height);
        running = HandleEvents(*window, list, stick);
        // Screenshots show a fixed moment so they compare from run to run.
        double seconds = options.screenshot.empty()
                             ? std::chrono::duration<double>(Clock::now() - start).count()
                             : static_cast<double>(frame) / 60.0;
        demo::BuildFrame(list, renderer, seconds, rate.fps(), stick);
        list.shadows.enabled = options.shadows;
        renderer.Draw(list);
        if (!options.screenshot.empty() && frame == options.frames &&
            !WriteScreenshot(renderer, list, options.screenshot))
            return 1;
        window->Swap();

        auto now = Clock::now();
        rate.Frame(now);
        if (options.frames > 0 && frame >= options.frames) {
            PrintSummary(*window, renderer, list, frame, std::chrono::duration<double>(now - start).count());
            running = false;
        }
    }
    return 0;
}
