#pragma once
// Number text for the cash balance (1.5K, 2.0M) and haptic presets, used across the interface.

#include <cstdint>
#include <string>

#include "engine/platform/Haptics.h"

class VariablesExtensions {
public:
    enum class ControlType : int32_t { Drag = 0, Joystick = 1, Tap = 2 };
    enum class CurrencyType : int32_t { Coins = 0, Gems = 1, Cash = 2, None = 3 };
    // The authored name of the engine's haptic presets (Selection, MediumImpact, RigidImpact,
    // SoftImpact), one and the same type.
    using HapticTypes = engine::haptics::Preset;

    // The short text of a balance: below a thousand as a whole number, then K, M, B and T with one
    // decimal, in the device's number format; empty for a value that is not a number.
    static std::string Rounding(float roundingValues);
    // Plays a preset of the haptics facade (which has the global on/off switch).
    static void HapticFeedback(HapticTypes preset);
};
