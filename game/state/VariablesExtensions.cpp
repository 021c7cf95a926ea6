#include "game/state/VariablesExtensions.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/NumberText.h"

using engine::platform::FixedText;

namespace {
// One decimal of the value scaled down to its range, then the range's letter.
std::string Short(float v, float scale, const char* suffix) {
    // The sign stays with the quotient: -2500 with a scale of 1000 becomes -2.5, followed by K.
    return FixedText(v / scale, 1) + suffix;
}
} // namespace

std::string VariablesExtensions::Rounding(float v) {
    // The bounds are 32-bit floats too: 1e12f is 999 999 995 904.
    constexpr float kThousand = 1e3f, kMillion = 1e6f, kBillion = 1e9f, kTrillion = 1e12f;
    // Both bounds are exclusive, so exactly 1000 or -1000 goes on to the K range. The negative
    // ranges further down mirror the positive ones.
    if (v > -kThousand && v < kThousand) return FixedText(v, 0);
    if (v >= kThousand && v < kMillion) return Short(v, kThousand, "K");
    if (v >= kMillion && v < kBillion) return Short(v, kMillion, "M");
    if (v >= kBillion && v < kTrillion) return Short(v, kBillion, "B");
    // The top range has no upper limit: 5e15 is divided down to 5000 and keeps the T, and positive
    // infinity ends here too.
    if (v >= kTrillion) return Short(v, kTrillion, "T");
    if (v > -kMillion && v <= -kThousand) return Short(v, kThousand, "K");
    if (v > -kBillion && v <= -kMillion) return Short(v, kMillion, "M");
    if (v > -kTrillion && v <= -kBillion) return Short(v, kBillion, "B");
    if (v <= -kTrillion) return Short(v, kTrillion, "T");
    // Comparisons with NaN are false, so it passes each range above; any other value has already
    // matched one.
    return {}; // not a number
}

void VariablesExtensions::HapticFeedback(HapticTypes preset) {
    engine::haptics::Play(preset);
}

// These names and numbers repeat the enum in the header, so a change to one has to be made in both
// places.
SKY_REGISTER_ENUM_NAMED(VariablesExtensions::ControlType, ControlType, "VariablesExtensions.ControlType",
                        {{"Drag", 0}, {"Joystick", 1}, {"Tap", 2}});
SKY_REGISTER_ENUM_NAMED(VariablesExtensions::CurrencyType, CurrencyType, "VariablesExtensions.CurrencyType",
                        {{"Coins", 0}, {"Gems", 1}, {"Cash", 2}, {"None", 3}});
SKY_REGISTER_ENUM_NAMED(VariablesExtensions::HapticTypes, HapticTypes, "VariablesExtensions.HapticTypes",
                        {{"Selection", 0}, {"MediumImpact", 1}, {"RigidImpact", 2}, {"SoftImpact", 3}});
