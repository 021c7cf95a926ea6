/*
 * Turns floats, integers and booleans into the text a save holds and back again. Floats are
 * written with as few as seven significant digits when those read back to the same value, and with
 * nine otherwise. The parsers ignore XML white space around the text, and answer with an empty
 * optional when the rest is not a valid value, so the caller decides what bad input means.
 */
#include "game/save/SaveNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/platform/DecimalDigits.h"

namespace {

// Returns a view into the caller's text, not a copy. Space between characters stays, so "1 2" is
// still refused by the parsers.
std::string_view TrimXmlSpace(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// General format at a given precision, as printf's %G would give it, but from the exact digits
// (an exact half goes away from zero) and independent of the locale.
std::string General(const engine::platform::DecimalDigits& d) {
    std::string digits = d.digits;
    // Taken before the trailing zeros go. The value 100 arrives as 1000000 with exponent 2;
    // counting after the trim would give precision 1 and print 1E+02.
    const int precision = static_cast<int>(digits.size());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = d.negative ? "-" : "";
    const int x = d.exponent;
    // At seven digits, 10000000 has exponent 7 and becomes 1E+07, while 0.0001 has exponent -4 and
    // stays plain.
    if (x < -4 || x >= precision) {
        text += digits[0];
        if (digits.size() > 1) text += '.' + digits.substr(1);
        text += x < 0 ? "E-" : "E+";
        int magnitude = x < 0 ? -x : x;
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (x >= 0) {
        auto whole = static_cast<size_t>(x) + 1;
        // Zeros trimmed above are put back where the whole part needs them: digit 1 with exponent
        // 2 becomes 100. Digits 125 with exponent 1 take the other branch and become 12.5.
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    } else {
        text += "0." + std::string(static_cast<size_t>(-x - 1), '0') + digits;
    }
    return text;
}

} // namespace

std::string FormatSaveFloat(float value) {
    using engine::platform::RoundedDigits;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Seven digits keep 0.1 short instead of 0.100000001. They would turn 12345678 into 12345680,
    // so that value gets nine, which is enough to tell any two floats apart.
    engine::platform::DecimalDigits shortDigits = RoundedDigits(value, 7);
    if (engine::platform::ReadsBackAs(shortDigits, value)) return General(shortDigits);
    return General(RoundedDigits(value, 9));
}

std::string FormatSaveInt(int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. to_chars adds no terminator, hence the length from result.ptr.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

const char* FormatSaveBool(bool value) {
    return value ? "true" : "false";
}

std::optional<float> ParseSaveFloat(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "INF" || text == "Infinity" || text == "+Infinity")
        return std::numeric_limits<float>::infinity();
    if (text == "-INF" || text == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();

    // Only decimal digits, one sign, a point and an exponent: "inf", "nan" and the like, which no
    // save file has ever held, are not numbers here.
    bool negative = false;
    // Only one sign is removed; a second one, as in "+-5", fails the next check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '+' &&
            c != '-')
            return std::nullopt;

    // Read exactly, the same on every build: the nearest float, ties to even.
    std::optional<float> value = engine::platform::ParseDecimalFloat(text);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<int32_t> ParseSaveInt(std::string_view text) {
    text = TrimXmlSpace(text);
    // from_chars accepts a minus but no plus, so the plus is removed here. Without the inner check
    // "+-5" would then be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t value = 0;
    // The end pointer must reach the end of the text: "12x" stops at the x and is refused.
    // 2147483648 is refused through the error code as out of range.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseSaveBool(std::string_view text) {
    text = TrimXmlSpace(text);
    // The match is exact, so "True" is refused.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}
