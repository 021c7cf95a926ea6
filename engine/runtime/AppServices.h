#pragma once
// What a real run of the game switches on before its first scene, and off after its last: the
// analytics file in the data folder, the haptics backend, the device's number format and the
// sound device. Tests and tools that want none of it simply skip it.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine::runtime {

struct AppServicesOptions {
    bool analytics = true; // events appended to analytics.jsonl in the data folder
    bool haptics = true;   // the first rumbling SDL device, when there is one
    bool audioDevice = true;
};

class AppServices {
public:
    explicit AppServices(AppServicesOptions options = {});
    ~AppServices(); // the previous mixer, sink and backend come back
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    Mixer& mixer() { return mixer_; }
    // Start-up notes for the log: a missing device or data folder is not fatal, the game goes on.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    Mixer mixer_;
    Mixer* previousMixer_ = nullptr;
    std::vector<std::string> notes_;
};

} // namespace engine::runtime
