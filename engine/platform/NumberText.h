#pragma once
// Numbers as the game writes them for the player, in the device's number format (Locale.h).
//
// Fixed-point texts of 32-bit values follow one rule everywhere (the balance, the frame-time and
// play-time overlays): the value is first rounded to 7 significant decimal digits (from its exact
// binary value, an exact half away from zero: -6847464.5 gives -6847465), and that decimal
// form is then rounded to the shown number of decimals with halves away from zero. So 1.05f, whose
// binary value lies just below 1.05, shows as 1.1 with one decimal.

#include <cstdint>
#include <string>

namespace engine::platform {

// `decimals` digits after the separator (none and no separator for 0), at least `minIntegerDigits`
// before it ("00" pads 5 to 05). A value that rounds to zero shows without a minus sign.
std::string FixedText(float value, int decimals, int minIntegerDigits = 1);

// A whole number with at least `minDigits` digits.
std::string IntegerText(int64_t value, int minDigits = 1);

// The shortest text that reads back as the same 32-bit value: 4 shows as "4", 2.5 as "2.5".
std::string GeneralText(float value);

} // namespace engine::platform
