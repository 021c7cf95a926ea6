#pragma once
// The device's number format, as far as the game's texts need it: the decimal separator and the
// minus sign (and the symbols for the two number values that are not finite). Defaults to "." and
// "-"; the platform layer sets the device's own at start-up, tests set whatever they check.

#include <string>

namespace engine::platform {

struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string minusSign = "-";
    std::string infinitySymbol = "\u221E";
    std::string nanSymbol = "NaN";
};

// --- The current format ---------------------------------------------------------------------------
const NumberFormat& CurrentNumberFormat();
void SetNumberFormat(NumberFormat format);

// The desktop's format from the environment's numeric locale (LC_ALL / LC_NUMERIC / LANG), read
// without changing the process locale; the defaults where the locale is unknown.
NumberFormat SystemNumberFormat();

} // namespace engine::platform
