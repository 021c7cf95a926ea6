#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/BitCast.h"
#include "game/save/SaveNumbers.h"

namespace {

float FromBits(uint32_t bits) {
    return engine::BitCast<float>(bits);
}
uint32_t Bits(float value) {
    return engine::BitCast<uint32_t>(value);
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

// Values whose exact binary value lies half way between two texts of the written length. The
// file's own serializer rounds such a half away from zero; rounding it to even would write, say, a
// damage of 1000000.125 as 1000000.12. Both parities of the last kept digit, both signs, and values
// that are exact halves at the 7th digit (their 7-digit text never reads back, so 9 are written).
TEST(SaveNumbers, AnExactHalfIsRoundedAwayFromZero) {
    struct Tie {
        uint32_t bits;
        const char* text;
    };
    const Tie cases[] = {
        {0x49742402, "1000000.13"},                                  // 1000000.125, kept digit 2
        {0xC9742402, "-1000000.13"},     {0x497423F9, "999999.563"}, // 999999.5625
        {0xC97423F9, "-999999.563"},     {0x492B5429, "701762.563"}, // 701762.5625
        {0x49742406, "1000000.38"},                                  // 1000000.375, kept digit 7
        {0x3FA14000, "1.25976563"},                                  // 1.259765625
        {0xBFA14000, "-1.25976563"},                                 //
        {0x3FBEC000, "1.49023438"},                                  // 1.490234375, kept digit 3
        {0x3E6B0000, "0.229492188"},                                 // 0.2294921875
        {0x38800000, "6.10351563E-05"},                              // 2^-14 = 0.00006103515625
        {0xB8800000, "-6.10351563E-05"},                             //
        {0x4119A000, "9.6015625"},                                   // a half at the 7th digit, kept digit 2
        {0x419AE000, "19.359375"},                                   // kept digit 7
        {0x4996B434, "1234566.5"},       {0xCAD0F7D1, "-6847464.5"}, {0x4B3D91B5, "12423605"},
    };
    for (const Tie& c : cases) {
        float value = FromBits(c.bits);
        EXPECT_EQ(FormatSaveFloat(value), c.text) << "bits 0x" << std::hex << c.bits;
        std::optional<float> back = ParseSaveFloat(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(Bits(*back), c.bits) << c.text;
    }
}

TEST(SaveNumbers, IntsAndSwitchesAreWrittenPlainly) {
    EXPECT_EQ(FormatSaveInt(0), "0");
    EXPECT_EQ(FormatSaveInt(-7), "-7");
    EXPECT_EQ(FormatSaveInt(INT32_MIN), "-2147483648");
    EXPECT_EQ(FormatSaveInt(INT32_MAX), "2147483647");
    EXPECT_STREQ(FormatSaveBool(true), "true");
    EXPECT_STREQ(FormatSaveBool(false), "false");
}

// True when the exact value of `value` has, right after its first `digits` significant digits, a
// 5 followed by nothing but zeros: an exact half at that length. printf prints exact digits.
bool IsExactHalf(float value, int digits) {
    char text[256];
    std::snprintf(text, sizeof text, "%.150e", std::fabs(static_cast<double>(value)));
    std::string mantissa = std::string(1, text[0]) + std::string(text + 2, text + 152);
    if (mantissa[static_cast<size_t>(digits)] != '5') return false;
    return mantissa.find_first_not_of('0', static_cast<size_t>(digits) + 1) == std::string::npos;
}

// printf's general format at a precision, with an exact half rounded away from zero: printf rounds
// in the current rounding direction, so for a half it is pointed away from zero for that one call.
std::string PrintfGeneral(float value, int precision) {
    char text[48];
    int mode = std::fegetround();
    if (IsExactHalf(value, precision)) std::fesetround(value < 0 ? FE_DOWNWARD : FE_UPWARD);
    std::snprintf(text, sizeof text, "%.*G", precision, static_cast<double>(value));
    std::fesetround(mode);
    return text;
}

// A printf-based general format, independent of the writer's own code, for a sweep over the floats.
std::string PrintfRoundTrip(float value) {
    std::string text = PrintfGeneral(value, 7);
    if (std::strtof(text.c_str(), nullptr) == value) return text;
    return PrintfGeneral(value, 9);
}

TEST(SaveNumbers, EveryFloatReadsBackToItsOwnBitsAndMatchesTheGeneralFormat) {
    // A prime stride visits about a million patterns spread over every exponent and sign; then
    // every pattern around a million, where exact halves at the 9th digit are common.
    std::vector<uint32_t> patterns;
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 4093)
        patterns.push_back(static_cast<uint32_t>(bits));
    for (uint32_t bits = 0x49740000; bits < 0x49750000; ++bits) patterns.push_back(bits);
    for (uint32_t bits : patterns) {
        float value = FromBits(bits);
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
