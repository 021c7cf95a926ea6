#pragma once
// The daily battlefield: one layout a day, drawn from the date (UTC) alone by the game's own
// generator, so that every player of the same stage of the game meets the same field that day, on
// every device. The stage of the game is the band of four layouts holding the last level won: the
// day's field is as hard as the levels the player is playing. The boss levels' fortresses (every
// fifth level) are never the day's field: a boss is its level's climax, with a bounty of its own,
// and a day drawing it would stand far above the band's other days.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DailyDate {
    int32_t year = 1970;
    int32_t month = 1; // 1 to 12
    int32_t day = 1;   // 1 to the month's last
    bool operator==(const DailyDate&) const = default;
};

namespace daily {

// The daily button shows from this level reached on.
inline constexpr int32_t kFirstLevel = 3;
// The layouts of one band of difficulty.
inline constexpr int32_t kBandSize = 4;
// Every fifth level is a boss's.
inline constexpr int32_t kBossEvery = 5;

// "2027-01-04": a real day of the years 1970 to 9999; nothing else.
std::optional<DailyDate> ParseDate(std::string_view text);
std::string DateText(const DailyDate& date); // "2027-01-04"
DailyDate TodayUtc();
// Days since 1970-01-01, and back.
int64_t DayNumber(const DailyDate& date);
DailyDate FromDayNumber(int64_t days);
// 20270104: the date as a number a file can keep.
int32_t DateKey(const DailyDate& date);

// Whether the layout (0-based) is a boss level's.
bool IsBossLayout(int32_t index);
// The seed of the day's draw and of the day's battle: the date's and nothing else's.
uint64_t Seed(const DailyDate& date);
// The first layout index (0-based) of the band of `levelReached` (the level the player is on), and the
// index of the day's layout in it, of `layoutCount` layouts: one of the band's that is no boss's (any of
// the band's if they all are).
int32_t BandStart(int32_t levelReached, int32_t layoutCount);
int32_t LayoutIndex(const DailyDate& date, int32_t levelReached, int32_t layoutCount);

} // namespace daily
