#include "engine/platform/Locale.h"

#include <langinfo.h>
#include <locale.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Writes "<decimal>\n<minus>" for the page's first language into out (UTF-8); 0 when the browser
// has no Intl number formatting.
// clang-format off
EM_JS(int, sky_browser_number_parts, (char* out, int size), {
    try {
        var langs = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language];
        var tag = langs[0] || "en";
        var format;
        try {
            format = new Intl.NumberFormat(tag, {numberingSystem : "latn"});
        } catch (e) {
            format = new Intl.NumberFormat("en");
        }
        var decimal = "", minus = "";
        format.formatToParts(-1.5).forEach(function(part) {
            if (part.type == "decimal") decimal = part.value;
            if (part.type == "minusSign") minus = part.value;
        });
        stringToUTF8(decimal + "\n" + minus, out, size);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on
#endif

namespace engine::platform {

namespace {
NumberFormat& Current() {
    static NumberFormat format;
    return format;
}
} // namespace

const NumberFormat& CurrentNumberFormat() {
    return Current();
}
void SetNumberFormat(NumberFormat format) {
    Current() = std::move(format);
}

NumberFormat NumberFormatFromBrowserParts(std::string_view decimal, std::string_view minus) {
    // Left-to-right, right-to-left and Arabic letter marks: they steer the order of the letters and
    // draw nothing.
    auto withoutMarks = [](std::string_view part) {
        std::string kept;
        for (size_t i = 0; i < part.size();) {
            std::string_view rest = part.substr(i);
            if (rest.rfind("\u200E", 0) == 0 || rest.rfind("\u200F", 0) == 0 ||
                rest.rfind("\u061C", 0) == 0) {
                i += rest[0] == '\xE2' ? 3 : 2;
                continue;
            }
            kept += part[i++];
        }
        return kept;
    };
    NumberFormat format;
    std::string separator = withoutMarks(decimal), sign = withoutMarks(minus);
    if (separator == "." || separator == ",") format.decimalSeparator = separator;
    if (sign == "-" || sign == "\u2212") format.minusSign = sign;
    return format;
}

NumberFormat SystemNumberFormat() {
    NumberFormat format;
#ifdef __EMSCRIPTEN__
    // The browser's C library always answers with the "C" locale; the page knows the language.
    char parts[64] = {};
    if (!sky_browser_number_parts(parts, sizeof parts)) return format;
    std::string_view text(parts);
    size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return format;
    return NumberFormatFromBrowserParts(text.substr(0, newline), text.substr(newline + 1));
#else
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (numeric == nullptr) return format;
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    if (radix && *radix) format.decimalSeparator = radix;
    freelocale(numeric);
    return format;
#endif
}

} // namespace engine::platform
