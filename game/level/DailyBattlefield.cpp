#include "game/level/DailyBattlefield.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/core/Random.h"

namespace daily {

namespace {

bool Digits(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

std::optional<DailyDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    DailyDate d;
    if (!Digits(text.substr(0, 4), d.year) || !Digits(text.substr(5, 2), d.month) ||
        !Digits(text.substr(8, 2), d.day))
        return std::nullopt;
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(d.year),
                                          std::chrono::month(static_cast<unsigned>(d.month)),
                                          std::chrono::day(static_cast<unsigned>(d.day))};
    if (!ymd.ok()) return std::nullopt;
    return d;
}

std::string DateText(const DailyDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

int64_t DayNumber(const DailyDate& date) {
    const std::chrono::year_month_day ymd{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    return std::chrono::sys_days(ymd).time_since_epoch().count();
}

DailyDate FromDayNumber(int64_t days) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days(std::chrono::days(days))};
    return {static_cast<int32_t>(ymd.year()), static_cast<int32_t>(static_cast<unsigned>(ymd.month())),
            static_cast<int32_t>(static_cast<unsigned>(ymd.day()))};
}

DailyDate TodayUtc() {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return FromDayNumber(now.time_since_epoch().count());
}

int32_t DateKey(const DailyDate& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

uint64_t Seed(const DailyDate& date) {
    // The day's number spread over the seed's bits, so that neighbouring days draw apart.
    uint64_t z = static_cast<uint64_t>(DayNumber(date)) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int32_t BandStart(int32_t levelReached, int32_t layoutCount) {
    if (layoutCount <= 0) return 0;
    // The band of the last level won (the first level's before any win), never past the last layout.
    const int32_t won = std::clamp(levelReached - 1, 1, layoutCount);
    return (won - 1) / kBandSize * kBandSize;
}

bool IsBossLayout(int32_t index) {
    return (index + 1) % kBossEvery == 0;
}

int32_t LayoutIndex(const DailyDate& date, int32_t levelReached, int32_t layoutCount) {
    if (layoutCount <= 0) return 0;
    const int32_t first = BandStart(levelReached, layoutCount);
    const int32_t end = std::min(first + kBandSize, layoutCount);
    int32_t fields[kBandSize];
    int32_t count = 0;
    for (int32_t i = first; i < end; ++i)
        if (!IsBossLayout(i)) fields[count++] = i;
    if (count == 0)
        for (int32_t i = first; i < end; ++i) fields[count++] = i;
    // The generator the game draws a layout with past its last level, seeded by the day.
    engine::Random draw(Seed(date));
    return fields[draw.Range(0, count)];
}

} // namespace daily
