// The day's battlefield drawn from the date alone: the same on every run and every device, apart
// from one day to the next, inside the band of levels the player is on.
#include <gtest/gtest.h>

#include <set>

#include "game/level/DailyBattlefield.h"

namespace {

DailyDate Day(const char* text) {
    std::optional<DailyDate> date = daily::ParseDate(text);
    EXPECT_TRUE(date) << text;
    return date.value_or(DailyDate{});
}

} // namespace

TEST(DailyBattlefieldTest, ReadsRealDatesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"2027-01-04", true},   {"2028-02-29", true},  {"1970-01-01", true},  {"9999-12-31", true},
        {"2027-02-29", false},  {"2027-13-01", false}, {"2027-00-10", false}, {"2027-01-32", false},
        {"2027-1-4", false},    {"27-01-04", false},   {"2027/01/04", false}, {"1969-12-31", false},
        {"2027-01-04 ", false}, {"+027-01-04", false}, {"", false},           {"2027-01-0x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(daily::ParseDate(c.text).has_value(), c.ok) << c.text;
    EXPECT_EQ(daily::DateText(Day("2027-01-04")), "2027-01-04");
    EXPECT_EQ(daily::DateKey(Day("2027-01-04")), 20270104);
}

TEST(DailyBattlefieldTest, DaysCountFromTheEpochBothWays) {
    EXPECT_EQ(daily::DayNumber(Day("1970-01-01")), 0);
    EXPECT_EQ(daily::DayNumber(Day("2027-01-04")), 20822);
    for (int64_t n : {0, 1, 20822, 21184, 2932896}) EXPECT_EQ(daily::DayNumber(daily::FromDayNumber(n)), n);
}

// The draw is pinned: a change to it would give players on different builds different fields on the
// same day.
TEST(DailyBattlefieldTest, TheDrawIsTheSameOnEveryDeviceAndRun) {
    struct Case {
        const char* day;
        int32_t level;
        int32_t layout; // 0-based
    };
    const Case cases[] = {
        {"2027-01-04", 3, 2},   {"2027-01-04", 6, 6}, {"2027-01-04", 12, 10}, {"2027-01-05", 3, 3},
        {"2027-01-05", 12, 11}, {"2027-06-30", 3, 0}, {"2028-02-29", 6, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daily::LayoutIndex(Day(c.day), c.level, 12), c.layout) << c.day << " level " << c.level;
        EXPECT_EQ(daily::LayoutIndex(Day(c.day), c.level, 12), daily::LayoutIndex(Day(c.day), c.level, 12));
    }
    EXPECT_EQ(daily::Seed(Day("2027-01-04")), 14226656478605425911ULL);
    EXPECT_NE(daily::Seed(Day("2027-01-04")), daily::Seed(Day("2027-01-05")));
}

TEST(DailyBattlefieldTest, DaysDifferAndStayInThePlayersBandAwayFromTheBosses) {
    struct Case {
        int32_t level;
        std::set<int32_t> fields; // 0-based: the fifth and tenth levels are the bosses'
    };
    const Case cases[] = {
        {3, {0, 1, 2, 3}}, {4, {0, 1, 2, 3}}, {5, {0, 1, 2, 3}}, {6, {5, 6, 7}},     {9, {5, 6, 7}},
        {10, {8, 10, 11}}, {12, {8, 10, 11}}, {13, {8, 10, 11}}, {500, {8, 10, 11}},
    };
    for (const Case& c : cases) {
        std::set<int32_t> drawn;
        for (int64_t n = 20819; n < 20819 + 28; ++n)
            drawn.insert(daily::LayoutIndex(daily::FromDayNumber(n), c.level, 12));
        EXPECT_EQ(drawn, c.fields) << "four weeks of level " << c.level
                                   << " reach every layout of the band but the boss's, and no other";
    }
    for (int32_t index : {4, 9, 14}) EXPECT_TRUE(daily::IsBossLayout(index)) << index;
    for (int32_t index : {0, 3, 5, 8, 10, 11}) EXPECT_FALSE(daily::IsBossLayout(index)) << index;
    // A band of a boss alone (a content of five layouts): the boss's it is, rather than nothing.
    EXPECT_EQ(daily::LayoutIndex(Day("2027-01-04"), 12, 5), 4);
    // The band is that of the last level won.
    EXPECT_EQ(daily::BandStart(3, 12), 0);
    EXPECT_EQ(daily::BandStart(5, 12), 0);
    EXPECT_EQ(daily::BandStart(6, 12), 4);
    EXPECT_EQ(daily::BandStart(13, 12), 8);
    EXPECT_EQ(daily::BandStart(100000, 12), 8);
    // Fewer layouts than a band: the draw stays among those there are.
    for (int64_t n = 20819; n < 20830; ++n) EXPECT_LT(daily::LayoutIndex(daily::FromDayNumber(n), 12, 3), 3);
    EXPECT_EQ(daily::LayoutIndex(Day("2027-01-04"), 3, 0), 0);
}
