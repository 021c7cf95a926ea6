#pragma once
// How numbers and switches are spelled inside a save file. Floats are written as the shortest text
// that gives back the same 32-bit value (7 significant digits, else 9), in the general format with
// "." as the decimal point whatever the device's language; players' files from older builds must
// read back to the very same cash balance and damage values. The digits come from the exact binary
// value, and one lying exactly half way is rounded away from zero: 1000000.125 -> "1000000.13".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// --- Writing ------------------------------------------------------------------------------------------
// 25.3125 -> "25.3125", 2E7 -> "2E+07", 1E-5 -> "1E-05", 16777216 -> "16777216", 1/3 -> "0.333333343";
// "INF", "-INF", "NaN", "-0".
std::string FormatSaveFloat(float value);
std::string FormatSaveInt(int32_t value);
const char* FormatSaveBool(bool value); // "true" / "false"

// --- Reading ------------------------------------------------------------------------------------------
// Surrounding XML white space is allowed. Floats: plain ("4", "-0.5", "+.5"), exponent ("2E+07",
// "1e-5") and the special forms ("INF", "-INF", "NaN", also "Infinity", "-Infinity"). Anything else,
// or a value beyond the type's range, gives nothing.
std::optional<float> ParseSaveFloat(std::string_view text);
std::optional<int32_t> ParseSaveInt(std::string_view text);
std::optional<bool> ParseSaveBool(std::string_view text); // "true", "false", "1", "0"
