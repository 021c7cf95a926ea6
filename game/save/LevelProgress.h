#pragma once
// What the map shows of every won level, which the save file has no field for: the most medals one
// win of it brought (its stars), how many of its six stages are won, and the medals each stage has
// earned. A level's first win is its first stage; each stage after it is a harder tier of the same
// battlefield, entered from the stage selector, and opens once every medal of the stage before it is
// earned. A medal is one of the level's three challenges met in a win of that stage: no life lost, the
// airship above half its health, a finish under the level's time; once earned it stays. Kept in a small
// file beside the save, the save's name with ".progress" in place of ".save", one line a level and one
// a stage with medals:
//
//     level 3 stars 2 stages 2
//     level 3 stage 1 medals 7
//
// (medals: 1 no life lost, 2 above half health, 4 under the time, added up). A line the game cannot
// read is passed over.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "game/save/SaveFileSystem.h"

class LevelProgress {
public:
    static constexpr int32_t kStages = 6;
    static constexpr int32_t kMostStars = 3;
    static constexpr int32_t kLastLevel = 9999; // no level the game ships comes near it

    // The challenges a win may meet, one medal each.
    static constexpr int32_t kNoLifeLost = 1;
    static constexpr int32_t kAboveHalfHealth = 2;
    static constexpr int32_t kUnderTime = 4;
    static constexpr int32_t kAllMedals = kNoLifeLost | kAboveHalfHealth | kUnderTime;

    struct Level {
        int32_t stars = 0;                     // the most medals one win brought, at least 1; 0: never won
        int32_t stages = 0;                    // stages won, 0 to kStages
        std::array<int32_t, kStages> medals{}; // medals earned on each stage, stage 1 first
        bool operator==(const Level&) const = default;
        int32_t MedalsOf(int32_t stage) const;
        // Stage 1 is open once the level is won; a later one once the stage before it has every
        // medal (or it is won already).
        bool Open(int32_t stage) const;
        int32_t LastOpen() const; // the highest open stage, 0 when the level is not won
    };

    static int32_t Count(int32_t medals); // how many medals a set holds

    Level Of(int32_t level) const;
    // A win of `stage` (1 for the level's own first win) that met the challenges in `medals`: the
    // best stars stay, a stage counts only when the one before it is won (so stages are ticked one by
    // one), and a won stage keeps every medal it ever earned.
    void RecordWin(int32_t level, int32_t stage, int32_t medals);
    const std::map<int32_t, Level>& levels() const { return levels_; }

    std::string Write() const;
    // Reads what it can; `problem` names the first line it could not read.
    static LevelProgress Read(std::string_view text, std::string* problem = nullptr);
    bool operator==(const LevelProgress&) const = default;

private:
    std::map<int32_t, Level> levels_;
};

inline constexpr size_t kLargestProgressFile = 1 << 16;

std::filesystem::path ProgressFilePath(const std::filesystem::path& saveFile);
FsError WriteProgressFile(SaveFileSystem& fs, const std::filesystem::path& file,
                          const LevelProgress& progress);
// Nothing won when the file is missing; `error` says what was wrong with one that could not be read.
LevelProgress ReadProgressFile(SaveFileSystem& fs, const std::filesystem::path& file, std::string* error);
