// The short text of the cash balance: the range table, the 7-digit rounding rule and the device's
// number format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/BitCast.h"
#include "engine/platform/Locale.h"
#include "game/state/VariablesExtensions.h"

namespace {
struct Case {
    float value;
    const char* text;
};

class RoundingTest : public ::testing::Test {
protected:
    void TearDown() override { engine::platform::SetNumberFormat({}); }
};
} // namespace

TEST_F(RoundingTest, EveryRangeAndItsEdges) {
    const Case cases[] = {
        {0, "0"},
        {-0.0f, "0"},
        {0.4f, "0"},
        {0.5f, "1"}, // halves away from zero
        {2.5f, "3"},
        {-2.5f, "-3"},
        {-0.4f, "0"}, // no minus sign on a zero
        {999.4f, "999"},
        {999.6f, "1000"}, // still below the first bound
        {-999.6f, "-1000"},
        {1000, "1.0K"},
        {1050, "1.1K"}, // 1.05f lies just below 1.05; the 7-digit form is 1.050000
        {1500, "1.5K"},
        {999999, "1000.0K"},
        {1000000, "1.0M"},
        {1234567, "1.2M"},
        {999999999.0f, "1.0B"}, // the float is 1e9 exactly: the next range
        {2500000000.0f, "2.5B"},
        {999999995904.0f, "1.0T"}, // 1e12 as a float
        {3e15f, "3000.0T"},
        {-1000, "-1.0K"},
        {-1500, "-1.5K"},
        {-2000000, "-2.0M"},
        {-2500000000.0f, "-2.5B"},
        {-4e12f, "-4.0T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VariablesExtensions::Rounding(c.value), c.text) << "value " << c.value;
}

// 4.3110704684225e18 is 4311070.5 trillions once divided as a float: an exact half at the 7th digit.
TEST_F(RoundingTest, AnExactHalfAtTheSeventhDigitGoesAwayFromZero) {
    EXPECT_EQ(VariablesExtensions::Rounding(engine::BitCast<float>(0x5E6F4FFFu)), "4311071.0T");
    EXPECT_EQ(VariablesExtensions::Rounding(engine::BitCast<float>(0xDE6F4FFFu)), "-4311071.0T");
}

TEST_F(RoundingTest, ANumberThatIsNotANumberGivesAnEmptyText) {
    EXPECT_EQ(VariablesExtensions::Rounding(std::numeric_limits<float>::quiet_NaN()), "");
}

TEST_F(RoundingTest, InfinitiesFallInTheTrillionRows) {
    EXPECT_EQ(VariablesExtensions::Rounding(std::numeric_limits<float>::infinity()), "\u221ET");
    EXPECT_EQ(VariablesExtensions::Rounding(-std::numeric_limits<float>::infinity()), "-\u221ET");
}

TEST_F(RoundingTest, UsesTheDevicesDecimalSeparatorAndMinusSign) {
    engine::platform::SetNumberFormat({",", "\u2212"});
    EXPECT_EQ(VariablesExtensions::Rounding(1500), "1,5K");
    EXPECT_EQ(VariablesExtensions::Rounding(-2000000), "\u22122,0M");
    EXPECT_EQ(VariablesExtensions::Rounding(-12), "\u221212");
    EXPECT_EQ(VariablesExtensions::Rounding(640), "640");
}
