/*
 * Maps presets to strength and length and hands them to one process-wide backend while the switch
 * is on. VibrationOf is separate from Play: it turns a pattern into on/off times.
 */
#include "engine/platform/Haptics.h"

#include <cmath>

namespace engine::haptics {

namespace {
struct State {
    std::unique_ptr<Backend> backend;
    bool enabled = true;
};
State& Get() {
    static State state;
    return state;
}
} // namespace

Pattern PatternOf(Preset preset) {
    switch (preset) {
    case Preset::Selection:
        return {0.25f, 15};
    case Preset::MediumImpact:
        return {0.6f, 35};
    case Preset::RigidImpact:
        return {1.0f, 25};
    case Preset::SoftImpact:
        return {0.4f, 60};
    }
    return {};
}

std::vector<uint32_t> VibrationOf(const Pattern& pattern) {
    constexpr uint32_t kPulse = 10;
    // Written as a negation so that a NaN strength also gives no steps.
    if (pattern.milliseconds == 0 || !(pattern.strength > 0)) return {};
    if (pattern.strength >= 0.5f) return {pattern.milliseconds};
    // Strength 0.4 gives a gap of 10 * 0.6 / 0.4 = 15 ms; over 60 ms the steps are 10, 15, 10, 15,
    // 10.
    uint32_t gap = static_cast<uint32_t>(std::lround(kPulse * (1.0f - pattern.strength) / pattern.strength));
    std::vector<uint32_t> steps{kPulse};
    for (uint32_t end = kPulse; end + gap + kPulse <= pattern.milliseconds; end += gap + kPulse) {
        steps.push_back(gap);
        steps.push_back(kPulse);
    }
    return steps;
}

void SetBackend(std::unique_ptr<Backend> backend) {
    Get().backend = std::move(backend);
}
// The pointer is borrowed and dies with the next SetBackend.
Backend* CurrentBackend() {
    return Get().backend.get();
}

void SetEnabled(bool enabled) {
    Get().enabled = enabled;
}
bool Enabled() {
    return Get().enabled;
}

void Play(Preset preset) {
    State& s = Get();
    if (!s.enabled || !s.backend) return;
    Pattern p = PatternOf(preset);
    if (p.milliseconds == 0) return; // not one of the presets
    s.backend->Play(p);
}

} // namespace engine::haptics
