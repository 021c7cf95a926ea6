#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "game/save/SaveNumbers.h"

namespace {

float FromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

struct FloatText {
    float value;
    const char* text;
};

TEST(SaveNumbers, FloatsAreWrittenAsTheShortestRoundTripText) {
    const FloatText cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {4.0f, "4"},
        {25.3125f, "25.3125"},
        {0.1f, "0.1"},
        {-0.5f, "-0.5"},
        {1.0f / 3.0f, "0.333333343"}, // 7 digits read back as a neighbour
        {123456.789f, "123456.789"},
        {9999999.0f, "9999999"},   // exponent 6: still plain at 7 digits
        {2e7f, "2E+07"},           // exponent 7 at 7 digits
        {16777216.0f, "16777216"}, // needs 9 digits, and 7 < 9 keeps it plain
        {1e8f, "1E+08"},
        {0.0001f, "0.0001"}, // exponent -4: plain
        {1e-5f, "1E-05"},    // exponent -5: exponent form
        {0.00012345678f, "0.000123456775"},
        {std::numeric_limits<float>::max(), "3.40282347E+38"},
        {std::numeric_limits<float>::min(), "1.17549435E-38"},
        {FromBits(1), "1.401298E-45"}, // the smallest subnormal
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatText& c : cases)
        EXPECT_EQ(FormatSaveFloat(c.value), c.text) << "bits 0x" << std::hex << Bits(c.value);
}

TEST(SaveNumbers, IntsAndSwitchesAreWrittenPlainly) {
    EXPECT_EQ(FormatSaveInt(0), "0");
    EXPECT_EQ(FormatSaveInt(-7), "-7");
    EXPECT_EQ(FormatSaveInt(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatSaveInt(INT32_MAX), "2147483647");
    EXPECT_STREQ(FormatSaveBool(true), "true");
    EXPECT_STREQ(FormatSaveBool(false), "false");
}

// A printf-based general format, independent of the writer's own code, for a sweep over the floats.
std::string PrintfRoundTrip(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return text;
    std::snprintf(text, sizeof text, "%.9G", static_cast<double>(value));
    return text;
}

TEST(SaveNumbers, EveryFloatReadsBackToItsOwnBitsAndMatchesTheGeneralFormat) {
    // A prime stride visits about a million patterns spread over every exponent and sign.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 4093) {
        float value = FromBits(static_cast<uint32_t>(bits));
        std::string text = FormatSaveFloat(value);
        std::optional<float> back = ParseSaveFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        if (std::isnan(value)) {
            ASSERT_TRUE(std::isnan(*back));
            continue;
        }
        ASSERT_EQ(Bits(*back), Bits(value)) << text;
        if (std::isfinite(value)) {
            ASSERT_EQ(text, PrintfRoundTrip(value)) << "bits 0x" << std::hex << bits;
        }
    }
}

struct ParseCase {
    const char* text;
    uint32_t bits;
};

TEST(SaveNumbers, FloatsInEveryWrittenFormReadBack) {
    const ParseCase cases[] = {
        {"4", Bits(4.0f)},
        {"  4\n", Bits(4.0f)},
        {"\t-0.5 ", Bits(-0.5f)},
        {"+2.5", Bits(2.5f)},
        {".5", Bits(0.5f)},
        {"5.", Bits(5.0f)},
        {"2E+07", Bits(2e7f)},
        {"2e7", Bits(2e7f)},
        {"1E-05", Bits(1e-5f)},
        {"25.3125", Bits(25.3125f)},
        {"0.333333343", Bits(1.0f / 3.0f)},
        {"0.33333334", Bits(1.0f / 3.0f)},
        {"-0", 0x80000000u},
        {"INF", Bits(std::numeric_limits<float>::infinity())},
        {"-INF", Bits(-std::numeric_limits<float>::infinity())},
        {"Infinity", Bits(std::numeric_limits<float>::infinity())},
        {"-Infinity", Bits(-std::numeric_limits<float>::infinity())},
        {"NaN", Bits(std::numeric_limits<float>::quiet_NaN())},
    };
    for (const ParseCase& c : cases) {
        std::optional<float> value = ParseSaveFloat(c.text);
        ASSERT_TRUE(value.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(Bits(*value), c.bits) << '"' << c.text << '"';
    }
}

TEST(SaveNumbers, TextThatIsNotASaveNumberIsRefused) {
    for (const char* text : {"",    "  ",  "abc", "4x", "4 5", "inf", "nan", "infinity", "0x10",  "1e",
                             "1e+", "--1", "+-1", "+",  "-",   ".",   "1,5", "1e39",     "-1e39", "1e-50"})
        EXPECT_FALSE(ParseSaveFloat(text).has_value()) << '"' << text << '"';
    for (const char* text : {"", "1.5", "1e3", "abc", "2147483648", "-2147483649", "+-1", "- 1", "0x1"})
        EXPECT_FALSE(ParseSaveInt(text).has_value()) << '"' << text << '"';
    for (const char* text : {"", "True", "FALSE", "yes", "2"})
        EXPECT_FALSE(ParseSaveBool(text).has_value()) << '"' << text << '"';
}

TEST(SaveNumbers, IntsAndSwitchesReadBack) {
    EXPECT_EQ(ParseSaveInt(" -2147483648 "), INT32_MIN);
    EXPECT_EQ(ParseSaveInt("+12"), 12);
    EXPECT_EQ(ParseSaveInt("007"), 7);
    EXPECT_EQ(ParseSaveBool("true"), true);
    EXPECT_EQ(ParseSaveBool(" false\n"), false);
    EXPECT_EQ(ParseSaveBool("1"), true);
    EXPECT_EQ(ParseSaveBool("0"), false);
}

} // namespace
