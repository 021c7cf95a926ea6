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
#include <string>

namespace {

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

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return false;
            o.screenshot = v;
        } else if (arg == "--frames") {
            const char* v = value();
            char* end = nullptr;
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
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        Usage();
        return 2;
    }

    engine::platform::WindowDesc desc;
    desc.title = "Skyraid render demo";
    desc.width = options.width;
    desc.height = options.height;
    desc.vsync = options.vsync;
    desc.hidden = options.hidden;
    desc.fullscreen = options.fullscreen;
    desc.preferEs = options.es;
    desc.samples = options.samples;
    std::string error;
    auto window = engine::platform::OpenWindow(desc, error);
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
    constexpr float kStickReach = 62.0f; // how far the knob may leave the ring's centre
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    auto lastReport = start;
    long framesSinceReport = 0;
    float fps = 0;
    bool running = true;
    for (long frame = 1; running; ++frame) {
        window->DrawableSize(list.width, list.height);
        engine::platform::WindowEvent event;
        while (window->PollEvent(event)) {
            if (event.type == engine::platform::WindowEventType::Quit) running = false;
            if (event.type == engine::platform::WindowEventType::KeyDown &&
                event.key.key == engine::platform::Key::Escape)
                running = false;
            glm::vec2 finger(event.finger.x * static_cast<float>(list.width),
                             event.finger.y * static_cast<float>(list.height));
            if (event.type == engine::platform::WindowEventType::FingerDown) stick = {true, finger, finger};
            if (event.type == engine::platform::WindowEventType::FingerMotion && stick.held) {
                glm::vec2 pull = finger - stick.centre;
                float length = glm::length(pull);
                stick.knob = stick.centre + (length > kStickReach ? pull * (kStickReach / length) : pull);
            }
            if (event.type == engine::platform::WindowEventType::FingerUp) stick.held = false;
        }
        // Screenshots show a fixed moment so they compare from run to run.
        double seconds = options.screenshot.empty()
                             ? std::chrono::duration<double>(Clock::now() - start).count()
                             : static_cast<double>(frame) / 60.0;
        demo::BuildFrame(list, renderer, seconds, fps, stick);
        list.shadows.enabled = options.shadows;
        renderer.Draw(list);

        if (!options.screenshot.empty() && frame == options.frames) {
            engine::render::Image image = renderer.ReadPixels(list.width, list.height);
            if (!engine::render::WritePng(image, options.screenshot, error)) {
                std::fprintf(stderr, "render_demo: %s\n", error.c_str());
                return 1;
            }
            std::printf("render_demo: wrote %s (%dx%d, %d draw calls)\n", options.screenshot.c_str(),
                        image.width, image.height, renderer.DrawCalls());
        }
        window->Swap();

        ++framesSinceReport;
        auto now = Clock::now();
        double since = std::chrono::duration<double>(now - lastReport).count();
        if (since >= 0.5 || fps == 0) {
            fps = static_cast<float>(framesSinceReport / since);
            framesSinceReport = 0;
            lastReport = now;
        }
        if (options.frames > 0 && frame >= options.frames) {
            double total = std::chrono::duration<double>(now - start).count();
            const engine::render::FrameStats& s = renderer.Stats();
            std::printf("render_demo: %ld frames in %.2f s = %.1f fps at %dx%d (%s, %d samples); "
                        "%d draw calls, %d instances, %d particles, %d interface quads\n",
                        frame, total, frame / total, list.width, list.height,
                        window->Api() == engine::platform::GlApi::Es30 ? "GLES" : "GL", window->Samples(),
                        s.drawCalls, s.instances, s.particles, s.uiQuads);
            running = false;
        }
    }
    return 0;
}
