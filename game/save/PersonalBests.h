#pragma once
// The player's personal bests: for every level (its first stage), every stage flown again and every
// day's battlefield, the quickest win and the most stars. They live in a file of their own in the
// data folder (bests.json), replaced as the save is (a temporary file renamed over it), read with the
// save's bounded reader; a file that cannot be understood is kept aside and the bests start afresh,
// the save untouched.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/level/DailyBattlefield.h"
#include "game/save/SaveFileSystem.h"

struct PersonalBest {
    double seconds = 0; // the quickest win
    int32_t stars = 0;  // the most stars of a win, 1 to 3
    bool operator==(const PersonalBest&) const = default;
};

// What a win did to the best it was measured against.
struct BestNews {
    bool first = false;   // the first win kept for it
    bool quicker = false; // quicker than the best kept (or the first)
    bool moreStars = false;
    PersonalBest before; // the best kept before this win (zero when first)
    PersonalBest now;    // the best kept after it
};

class PersonalBests {
public:
    static constexpr const char* kFileName = "bests.json";
    // No bests file the game writes comes near this (a few dozen bytes a level or day).
    static constexpr size_t kLargestFile = size_t{512} * 1024;
    static constexpr size_t kMostEntries = 8000;

    // "level-3" (its first stage), "level-3-stage-2", "daily-2027-01-04".
    static std::string LevelKey(int32_t level, int32_t stage);
    static std::string DailyKey(const DailyDate& date);

    const PersonalBest* Find(std::string_view key) const;
    BestNews Record(const std::string& key, double seconds, int32_t stars);
    size_t size() const { return bests_.size(); }

    std::string ToJson() const;
    // Empty `error` and the bests, or the reason the text is not a bests file.
    static PersonalBests FromJson(std::string_view text, std::string& error);

private:
    std::map<std::string, PersonalBest, std::less<>> bests_;
};

// --- The file ---------------------------------------------------------------------------------------
struct BestsRead {
    PersonalBests bests;
    bool writable = true; // false: the file is there but cannot be read; it is left alone, not replaced
    std::string logLine;  // when something was wrong: one line naming the file and the problem
    std::optional<std::filesystem::path> keptAs; // a damaged file moved aside
};

BestsRead ReadBestsFile(SaveFileSystem& fs, const std::filesystem::path& file,
                        std::chrono::system_clock::time_point now);
FsError WriteBestsFile(SaveFileSystem& fs, const std::filesystem::path& file, const PersonalBests& bests);

// --- The game's own ---------------------------------------------------------------------------------
// The bests of the data folder, read on first use (and again when the data folder changes).
namespace bests {
const PersonalBests& Current();
// Records a win and writes the file; what it did to the best.
BestNews RecordWin(const std::string& key, double seconds, int32_t stars);
// Forgets what was read: the next use reads the file again (tests, a data folder changed).
void Forget();
// "41.2 s"
std::string SecondsText(double seconds);
} // namespace bests
