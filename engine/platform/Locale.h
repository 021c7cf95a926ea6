#pragma once
// The device's number format, as far as the game's texts need it: the decimal separator and the
// minus sign (and the symbols for the two number values that are not finite). Defaults to "." and
// "-"; the platform layer sets the device's own at start-up, tests set whatever they check.

#include <string>
#include <string_view>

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
// In the browser, the format the page's language (navigator.languages) has in Latin digits.
NumberFormat SystemNumberFormat();

// The format from the two parts a browser's Intl.NumberFormat reports for a number such as -1.5 in
// the player's language, asked for in Latin digits (the game writes every number in Latin digits,
// so "3,5" in German but "3.5" in Egyptian Arabic, never "3\u066B5"). Direction marks around the
// sign are dropped; a separator other than "." or "," and a sign other than "-" or U+2212 (an empty
// part, one the numbers would read wrong with) keep the default.
NumberFormat NumberFormatFromBrowserParts(std::string_view decimal, std::string_view minus);

} // namespace engine::platform
