#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/BitCast.h"
#include "engine/platform/DecimalDigits.h"

namespace {

using engine::platform::ParseDecimalFloat;

// The C++ library's reading of the same text, where the library has one: nearest float, ties to
// even, empty when the text is not wholly a number or the number is out of a float's range.
std::optional<float> LibraryReading(const std::string& text) {
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

void ExpectSameReading(const std::string& text) {
    std::optional<float> ours = ParseDecimalFloat(text);
    std::optional<float> library = LibraryReading(text);
    ASSERT_EQ(ours.has_value(), library.has_value()) << "'" << text << "'";
    if (ours) {
        EXPECT_EQ(engine::BitCast<uint32_t>(*ours), engine::BitCast<uint32_t>(*library))
            << "'" << text << "'";
    }
}

TEST(DecimalReading, ReadsTheNearestFloatLikeTheLibrary) {
    const char* cases[] = {
        "0",
        "0.0",
        "000",
        ".5",
        "3.",
        "1",
        "25.3125",
        "0.1",
        "1000000.125",
        "999999.5625",
        "16777217",
        "16777216.9999999999",
        "16777218.0000000001",
        "33554435", // ties to the even significand
        "3.40282347E+38",
        "3.4028235e38",
        "3.4028235677973366e38",
        "3.40282356779733661637539395458142568447e38",
        "1.17549435E-38",
        "1.1754942e-38", // the edge of the subnormals
        "1.401298E-45",
        "1e-45",
        "7.1e-46",
        "7."
        "0064923216240853546186479164495806564013097093825788587853414194489554134293030074331909418106079101"
        "5625e-46",
        "1E+08",
        "2E+07",
        "0.000123456775",
        "1e0",
        "1E-0",
        "12e+3",
        "0.0000000000000000000000000000000000000000000000000000001e60",
        "00000000000000000000000000000000000000001",
        "123456789012345678901234567890",
        "0.33333334326744079589843750000000000000000000000001",
    };
    for (const char* text : cases) ExpectSameReading(text);
}

TEST(DecimalReading, RefusesWhatIsNotANumberOrIsOutOfRange) {
    const char* cases[] = {
        "",      ".",     "e5",    ".e1",    "1e",   "1e+", "1E-",    "1.2.3",        "1e5.5",
        "12a",   " 1",    "1 ",    "+1",     "0x10", "1,5", "3.5e38", "3.4028236e38", "1e39",
        "1e400", "1e-46", "7e-46", "1e-400", // infinity or zero
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ParseDecimalFloat(text).has_value()) << "'" << text << "'";
        ExpectSameReading(text);
    }
    // Signs and the words for infinity and not-a-number are the caller's to read.
    for (const char* text : {"-1", "inf", "nan", "infinity"})
        EXPECT_FALSE(ParseDecimalFloat(text).has_value()) << "'" << text << "'";
    EXPECT_EQ(ParseDecimalFloat("0e999999999999999999"), 0.0f);
}

// Every written form of random floats, and texts just beside their rounding edges.
TEST(DecimalReading, MatchesTheLibraryOnARandomSweep) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<uint32_t> bits(0, 0x7F7FFFFF);
    char buffer[128];
    for (int i = 0; i < 20000; ++i) {
        float value = engine::BitCast<float>(bits(random));
        for (int precision : {6, 7, 8, 9, 12, 17, 30}) {
            std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
            ExpectSameReading(buffer);
            std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
            ExpectSameReading(buffer);
        }
        // The exact midpoint to the next float up, and a hair either side of it.
        double next = static_cast<double>(std::nextafter(value, std::numeric_limits<float>::infinity()));
        double mid = (static_cast<double>(value) + next) / 2;
        std::snprintf(buffer, sizeof buffer, "%.60e", mid);
        ExpectSameReading(buffer);
        std::string text = buffer;
        size_t e = text.find('e');
        ExpectSameReading(text.substr(0, e) + "1" + text.substr(e));
        if (HasFailure()) return;
    }
}

} // namespace
