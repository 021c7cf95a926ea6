#pragma once
// A window nobody sees and a renderer on it, for a benchmark that draws: offscreen EGL unless
// SDL_VIDEODRIVER says otherwise. Without GL the benchmark is skipped, saying why.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/window/Window.h"
#include "engine/render/Renderer.h"

inline bool OpenBenchGl(benchmark::State& state, const engine::platform::WindowDesc& desc,
                        std::unique_ptr<engine::platform::Window>& window,
                        engine::render::Renderer& renderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window = engine::platform::OpenWindow(desc, error);
    if (!window) {
        state.SkipWithError(("no GL here: " + error).c_str());
        return false;
    }
    if (!renderer.Init({window->Api() == engine::platform::GlApi::Es30, SKYRAID_CONTENT_DIR "/fonts"},
                       error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}
