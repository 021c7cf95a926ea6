#include "game/save/SaveNumbers.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

std::string_view TrimXmlSpace(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// General format at a given precision, as printf's %G would give it but independent of the locale.
std::string General(float value, int precision) {
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

bool ReadsBackAs(const std::string& text, float value) {
    float back = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    return result.ec == std::errc() && std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(value);
}

} // namespace

std::string FormatSaveFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    std::string shortText = General(value, 7);
    if (ReadsBackAs(shortText, value)) return shortText;
    return General(value, 9);
}

std::string FormatSaveInt(int32_t value) {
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

    // Only decimal digits, one sign, a point and an exponent: from_chars alone would also take
    // "inf", "nan" and the like, which no save file has ever held.
    bool negative = false;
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

    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<int32_t> ParseSaveInt(std::string_view text) {
    text = TrimXmlSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int32_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> ParseSaveBool(std::string_view text) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}
