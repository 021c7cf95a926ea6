#include "engine/platform/NumberText.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/DecimalDigits.h"
#include "engine/platform/Locale.h"

namespace engine::platform {

namespace {
constexpr int kSignificant = 7; // what a 32-bit value is trusted to

// Adds one to a string of decimal digits, growing it by a digit on a carry out of the top.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// |value| as a count of units of 10^-decimals, as decimal digits.
std::string Units(float value, int decimals) {
    DecimalDigits rounded = RoundedDigits(value, kSignificant);
    if (rounded.digits[0] == '0') return "0";
    const std::string& mantissa = rounded.digits;
    const int exponent = rounded.exponent;

    // The mantissa's digits stand for mantissa × 10^(exponent - 6); keep those down to 10^-decimals.
    int keep = exponent + 1 + decimals;
    if (keep <= 0) return (keep == 0 && mantissa[0] >= '5') ? "1" : "0";
    if (keep >= kSignificant) return mantissa + std::string(static_cast<size_t>(keep - kSignificant), '0');
    std::string kept = mantissa.substr(0, static_cast<size_t>(keep));
    if (mantissa[static_cast<size_t>(keep)] >= '5') Increment(kept);
    return kept;
}
} // namespace

std::string FixedText(float value, int decimals, int minIntegerDigits) {
    const NumberFormat& format = CurrentNumberFormat();
    if (std::isnan(value)) return format.nanSymbol;
    if (std::isinf(value))
        return value < 0 ? format.minusSign + format.infinitySymbol : format.infinitySymbol;
    if (decimals < 0) decimals = 0;
    if (minIntegerDigits < 1) minIntegerDigits = 1;

    std::string units = Units(value, decimals);
    bool zero = units.find_first_not_of('0') == std::string::npos;
    size_t width = static_cast<size_t>(decimals) + static_cast<size_t>(minIntegerDigits);
    if (units.size() < width) units.insert(0, width - units.size(), '0');

    std::string text = (value < 0 && !zero) ? format.minusSign : std::string();
    size_t point = units.size() - static_cast<size_t>(decimals);
    text.append(units, 0, point);
    if (decimals > 0) {
        text += format.decimalSeparator;
        text.append(units, point, std::string::npos);
    }
    return text;
}

std::string IntegerText(int64_t value, int minDigits) {
    const NumberFormat& format = CurrentNumberFormat();
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (minDigits > 0 && digits.size() < static_cast<size_t>(minDigits))
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return value < 0 ? format.minusSign + digits : digits;
}

std::string GeneralText(float value) {
    const NumberFormat& format = CurrentNumberFormat();
    if (std::isnan(value)) return format.nanSymbol;
    if (std::isinf(value))
        return value < 0 ? format.minusSign + format.infinitySymbol : format.infinitySymbol;
    if (value == 0) return "0";
    // The fewest significant digits that read back as the value; at that length the rounded digits
    // are the nearest such decimal.
    DecimalDigits d;
    for (int significant = 1; significant <= 9; ++significant) {
        d = RoundedDigits(value, significant);
        if (ReadsBackAs(d, value)) break;
    }
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int x = d.exponent;

    // Appended piece by piece rather than with `"." + ...`: GCC 12 warns falsely (-Wrestrict) inside
    // libstdc++'s operator+ when it is inlined into a release build.
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific.append(".").append(digits, 1);
    scientific += x < 0 ? "e-" : "e+";
    int magnitude = x < 0 ? -x : x;
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    std::string plain;
    if (x >= 0) {
        auto whole = static_cast<size_t>(x) + 1;
        // A whole number written out takes as many characters with its own digits as with the
        // shortest ones and zeros: then it is written as it is, the nearest text of that length.
        if (digits.size() < whole) {
            DecimalDigits own = RoundedDigits(value, x + 1);
            if (own.exponent == x) digits = own.digits;
        }
        plain = digits.substr(0, std::min(whole, digits.size()));
        if (digits.size() < whole) plain.append(whole - digits.size(), '0');
        if (digits.size() > whole) plain.append(".").append(digits, whole);
    } else {
        plain.append("0.").append(static_cast<size_t>(-x - 1), '0').append(digits);
    }
    // Plain or with an exponent, whichever is shorter (plain when they tie).
    const std::string& chosen = scientific.size() < plain.size() ? scientific : plain;

    std::string text = d.negative ? format.minusSign : std::string();
    for (char c : chosen) {
        if (c == '.')
            text += format.decimalSeparator;
        else if (c == '-')
            text += format.minusSign;
        else
            text += c;
    }
    return text;
}

} // namespace engine::platform
