#pragma once
// The decimal digits of a 32-bit float, worked out exactly. Every finite float is a whole number
// times a power of two and so has a finite decimal expansion; the digits here are taken from that
// expansion with whole-number arithmetic, never from a double or the C library, so a value that
// lies exactly half way between two texts is always seen as such and rounded away from zero. The
// save writer and the player's number texts both take their digits from here.

#include <string>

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

} // namespace engine::platform
