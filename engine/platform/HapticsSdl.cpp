// The desktop haptics backend: rumble on the first SDL haptic device that supports it.
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace engine::haptics {

namespace {
class SdlRumble final : public Backend {
public:
    explicit SdlRumble(SDL_Haptic* device) : device_(device) {}
    ~SdlRumble() override {
        SDL_HapticClose(device_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    void Play(const Pattern& pattern) override {
        // A failed rumble is not worth interrupting anything for.
        SDL_HapticRumblePlay(device_, pattern.strength, pattern.milliseconds);
    }

private:
    SDL_Haptic* device_;
};
} // namespace

std::unique_ptr<Backend> MakeSdlRumbleBackend() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        log::Info("haptics: no haptic subsystem ({})", SDL_GetError());
        return nullptr;
    }
    for (int i = 0, n = SDL_NumHaptics(); i < n; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            return std::make_unique<SdlRumble>(device);
        SDL_HapticClose(device);
    }
    log::Info("haptics: no device that can rumble");
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

} // namespace engine::haptics
