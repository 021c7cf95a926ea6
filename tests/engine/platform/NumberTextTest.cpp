// Numbers written for the player: the 7-significant-digit rule, halves away from zero, padding.
#include <gtest/gtest.h>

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

TEST(NumberTextTest, GeneralTextIsTheShortestThatReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {4.0f, "4"}, {2.5f, "2.5"}, {6.0f, "6"}, {0.1f, "0.1"}, {-3.0f, "-3"}, {0.0f, "0"}, {100.0f, "100"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(GeneralText(value), text) << value;
    SetNumberFormat({",", "\u2212"});
    EXPECT_EQ(GeneralText(-2.5f), "\u22122,5");
    SetNumberFormat({});
}
