// Numbers written for the player: the 7-significant-digit rule, halves away from zero, padding.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/BitCast.h"
#include "engine/platform/Locale.h"
#include "engine/platform/NumberText.h"

using namespace engine::platform;

namespace {
struct Fixed {
    float value;
    int decimals;
    int minIntegerDigits;
    const char* text;
};
} // namespace

TEST(NumberTextTest, FixedPointTextRoundsTheSevenDigitFormHalvesAwayFromZero) {
    const Fixed cases[] = {
        {1.05f, 1, 1, "1.1"}, // binary value 1.04999995...
        {0.45f, 1, 1, "0.5"}, // binary value 0.449999988...
        {-1.05f, 1, 1, "-1.1"},
        {0.05f, 1, 1, "0.1"},
        {0.04f, 1, 1, "0.0"},
        {-0.04f, 1, 1, "0.0"},
        {0.000001f, 0, 1, "0"},
        {123456789.0f, 0, 1, "123456800"}, // only 7 digits survive
        {16.0000008f, 1, 1, "16.0"},
        {62.4999962f, 0, 1, "63"}, // 7 digits: 62.50000
        {5, 0, 2, "05"},
        {65, 0, 2, "65"},
        {0.2f, 0, 2, "00"},
        {9.96f, 1, 1, "10.0"}, // carry into a new digit
        {12.0f, 3, 1, "12.000"},
    };
    for (const Fixed& c : cases)
        EXPECT_EQ(FixedText(c.value, c.decimals, c.minIntegerDigits), c.text)
            << c.value << " F" << c.decimals;
}

// Values that are exact halves at the 7th significant digit: the 7-digit form rounds them away
// from zero before the shown decimals are taken, whatever the parity of the kept digit.
TEST(NumberTextTest, AnExactHalfAtTheSeventhDigitGoesAwayFromZero) {
    struct Tie {
        uint32_t bits;
        int decimals;
        const char* text;
    };
    const Tie cases[] = {
        {0xCAD0F7D1, 0, "-6847465"},                               // -6847464.5, kept digit 4
        {0x4AD0F7CF, 0, "6847464"},                                // 6847463.5, kept digit 3
        {0x4B3D91B5, 0, "12423610"},                               // 12423605, kept digit 0
        {0xCB3D91B5, 0, "-12423610"}, {0x4B3D91BF, 0, "12423620"}, // 12423615, kept digit 1
        {0x47F12020, 1, "123456.3"},                               // 123456.25
        {0xC7F12020, 1, "-123456.3"},                              //
        {0x47F12060, 1, "123456.8"},                               // 123456.75
        {0x4119A000, 6, "9.601563"},                               // 9.6015625
        {0xC119A000, 6, "-9.601563"},                              //
        {0x419AE000, 5, "19.35938"},                               // 19.359375
        {0x4A42A4C2, 0, "3189041"},                                // 3189040.5
        {0x4A42A4C6, 0, "3189042"},                                // 3189041.5
    };
    for (const Tie& c : cases) {
        float value = engine::BitCast<float>(c.bits);
        EXPECT_EQ(FixedText(value, c.decimals), c.text) << "bits 0x" << std::hex << c.bits;
    }
}

TEST(NumberTextTest, IntegersPadToTheirMinimumDigitsAndUseTheMinusSign) {
    EXPECT_EQ(IntegerText(0, 2), "00");
    EXPECT_EQ(IntegerText(62, 2), "62");
    EXPECT_EQ(IntegerText(123, 2), "123");
    EXPECT_EQ(IntegerText(7), "7");
    EXPECT_EQ(IntegerText(-7, 2), "-07");
    SetNumberFormat({",", "\u2212"});
    EXPECT_EQ(IntegerText(-3), "\u22123");
    EXPECT_EQ(FixedText(-2.25f, 1), "\u22122,3");
    SetNumberFormat({});
}

TEST(NumberTextTest, NonFiniteValuesUseTheFormatsSymbols) {
    EXPECT_EQ(FixedText(1.0f / 0.0f, 0), "\u221E");
    EXPECT_EQ(FixedText(-1.0f / 0.0f, 1), "-\u221E");
    EXPECT_EQ(FixedText(0.0f / 0.0f, 1), "NaN");
}

TEST(NumberTextTest, TheCLocaleReadsAsAPointAndAHyphen) {
    setenv("LC_ALL", "C", 1);
    NumberFormat f = SystemNumberFormat();
    unsetenv("LC_ALL");
    EXPECT_EQ(f.decimalSeparator, ".");
    EXPECT_EQ(f.minusSign, "-");
}

// What a browser's Intl.NumberFormat reports for -1.5 in a language asked for in Latin digits, and
// the format the game takes from it.
TEST(NumberTextTest, TheBrowsersLanguageGivesTheSeparatorAndSign) {
    struct Case {
        const char* language;
        const char* decimal;
        const char* minus;
        const char* separator;
        const char* sign;
    };
    const Case cases[] = {
        {"en-US", ".", "-", ".", "-"},
        {"de-DE", ",", "-", ",", "-"},
        {"fr-FR", ",", "-", ",", "-"},
        {"sv-SE", ",", "\u2212", ",", "\u2212"},
        {"ar-EG", ".", "\u200E-", ".", "-"},                      // the direction mark draws nothing
        {"fa-IR", ".", "\u200E\u2212", ".", "\u2212"},            // likewise
        {"ar-EG (Arabic digits)", "\u066B", "\u061C-", ".", "-"}, // next to Latin digits: the default
        {"unknown", "", "", ".", "-"},
        {"odd", "::", "--", ".", "-"},
    };
    for (const Case& c : cases) {
        NumberFormat f = NumberFormatFromBrowserParts(c.decimal, c.minus);
        EXPECT_EQ(f.decimalSeparator, c.separator) << c.language;
        EXPECT_EQ(f.minusSign, c.sign) << c.language;
    }
    SetNumberFormat(NumberFormatFromBrowserParts(",", "\u200E\u2212"));
    EXPECT_EQ(FixedText(-2.25f, 1), "\u22122,3");
    SetNumberFormat({});
}

TEST(NumberTextTest, GeneralTextIsTheShortestThatReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {4.0f, "4"}, {2.5f, "2.5"}, {6.0f, "6"}, {0.1f, "0.1"}, {-3.0f, "-3"}, {0.0f, "0"}, {100.0f, "100"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GeneralText(value), text) << value;
    // The library's shortest form, for floats of every size and sign; where two texts of that
    // length lie equally near (2017.78125: 2017.7812 or 2017.7813) the library takes the even one,
    // the game's texts the one away from zero.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 40009) {
        float value = engine::BitCast<float>(static_cast<uint32_t>(bits));
        if (!std::isfinite(value) || value == 0) continue;
        char buffer[32];
        std::string library(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        std::string text = GeneralText(value);
        if (text == library) continue;
        ASSERT_EQ(text.size(), library.size()) << text << " " << library;
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        ASSERT_GT(std::fabs(std::strtod(text.c_str(), nullptr)), std::fabs(static_cast<double>(value)))
            << text;
        ASSERT_LT(std::fabs(std::strtod(library.c_str(), nullptr)), std::fabs(static_cast<double>(value)))
            << library;
    }
    EXPECT_EQ(GeneralText(2017.78125f), "2017.7813");
    EXPECT_EQ(GeneralText(-2017.78125f), "-2017.7813");
    SetNumberFormat({",", "\u2212"});
    EXPECT_EQ(GeneralText(-2.5f), "\u22122,5");
    SetNumberFormat({});
}
