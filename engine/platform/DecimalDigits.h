#pragma once
// The decimal digits of a 32-bit float, worked out exactly. Every finite float is a whole number
// times a power of two and so has a finite decimal expansion; the digits here are taken from that
// expansion with whole-number arithmetic, never from a double or the C library, so a value that
// lies exactly half way between two texts is always seen as such and rounded away from zero. The
// save writer and the player's number texts both take their digits from here.

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

// |value| rounded to `significant` digits: digits[0] is not zero (unless the value is zero), and
// the value is about d0.d1d2... x 10^exponent.
struct DecimalDigits {
    std::string digits; // exactly `significant` digits
    int exponent = 0;
    bool negative = false; // the sign bit, so -0 is negative
};

// `value` must be finite; `significant` is at least 1.
DecimalDigits RoundedDigits(float value, int significant);

// Whether the text of `decimal` (with its sign) reads back as exactly `value` under the usual
// round-to-nearest-even reading of a decimal number. `value` must be finite.
bool ReadsBackAs(const DecimalDigits& decimal, float value);

// The float nearest to an unsigned decimal number (ties to the even significand), read exactly:
// digits with an optional point, then an optional exponent ("12", "0.5", ".25", "3.", "1.5e-7",
// "2E+10"); the whole text must be the number. Empty when the text is anything else, or when the
// number is too large for a float (it would round to infinity) or is not zero but rounds to zero.
std::optional<float> ParseDecimalFloat(std::string_view text);

} // namespace engine::platform
