#pragma once
// Haptics: the device's vibration, played as a few preset patterns, behind one global switch (the
// player's haptics setting). A backend does the vibrating: the desktop one rumbles an SDL haptic
// device where one exists; with no backend, or with haptics switched off, playing does nothing.

#include <cstdint>
#include <memory>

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

// --- Playing --------------------------------------------------------------------------------------
void SetEnabled(bool enabled); // the global switch; on at start
bool Enabled();
void Play(Preset preset); // nothing while switched off or without a backend

} // namespace engine::haptics
