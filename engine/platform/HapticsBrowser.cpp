// The browser haptics backend: the phone's vibration motor through navigator.vibrate.
#include "engine/platform/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, sky_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
// A page the player has not touched yet may not vibrate: the browser refuses quietly.
EM_JS(void, sky_vibrate, (const uint32_t* steps, int count), {
    var pattern = [];
    for (var i = 0; i < count; ++i) pattern.push(HEAPU32[(steps >> 2) + i]);
    try {
        navigator.vibrate(pattern);
    } catch (e) {
    }
});
// clang-format on
#endif

namespace engine::haptics {

#ifdef __EMSCRIPTEN__
namespace {
class BrowserVibration final : public Backend {
public:
    void Play(const Pattern& pattern) override {
        std::vector<uint32_t> steps = VibrationOf(pattern);
        if (!steps.empty()) sky_vibrate(steps.data(), static_cast<int>(steps.size()));
    }
};
} // namespace

std::unique_ptr<Backend> MakeBrowserVibrationBackend() {
    if (!sky_can_vibrate()) {
        log::Info("haptics: this browser cannot vibrate");
        return nullptr;
    }
    return std::make_unique<BrowserVibration>();
}
#else
std::unique_ptr<Backend> MakeBrowserVibrationBackend() {
    return nullptr;
}
#endif

} // namespace engine::haptics
