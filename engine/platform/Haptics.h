#pragma once
// Haptics: the device's vibration, played as a few preset patterns, behind one global switch (the
// player's haptics setting). A backend does the vibrating: the desktop one rumbles an SDL haptic
// device where one exists, the browser one calls navigator.vibrate; with no backend, or with haptics switched
// off, playing does nothing.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::haptics {

// --- Presets --------------------------------------------------------------------------------------
enum class Preset : int32_t { Selection = 0, MediumImpact = 1, RigidImpact = 2, SoftImpact = 3 };

struct Pattern {
    float strength = 0; // 0..1
    uint32_t milliseconds = 0;
};
// The pattern a preset stands for: a selection is a faint tick, a rigid impact a short hard knock,
// a soft impact a longer gentle one.
Pattern PatternOf(Preset preset);

// A pattern as a phone's vibration motor plays it, which knows only on and off: milliseconds on,
// off, on, ... A strong pattern is one pulse of its whole length; a weaker one is 10 ms pulses with
// gaps that leave the motor on for its strength's share of the time (always at least one pulse).
std::vector<uint32_t> VibrationOf(const Pattern& pattern);

// --- Backends -------------------------------------------------------------------------------------
class Backend {
public:
    virtual ~Backend() = default;
    virtual void Play(const Pattern& pattern) = 0; // must not block
};

// Takes the backend to vibrate with; nullptr for none.
void SetBackend(std::unique_ptr<Backend> backend);
Backend* CurrentBackend();

// The desktop backend: the first SDL haptic device that can rumble, or nullptr when there is none
// (or SDL's haptic subsystem does not start).
std::unique_ptr<Backend> MakeSdlRumbleBackend();

// The browser backend: navigator.vibrate with VibrationOf's pattern, or nullptr where the browser
// cannot vibrate (no navigator.vibrate, as on iPhones; always outside a browser).
std::unique_ptr<Backend> MakeBrowserVibrationBackend();

// --- Playing --------------------------------------------------------------------------------------
void SetEnabled(bool enabled); // the global switch; on at start
bool Enabled();
void Play(Preset preset); // nothing while switched off or without a backend

} // namespace engine::haptics
