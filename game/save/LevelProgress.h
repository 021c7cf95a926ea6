#pragma once
// What the map shows of every won level, which the save file has no field for: the most stars it
// was won with and how many of its six stages are won (the first win is its first stage; each
// stage after it is one more win of the same battlefield, entered from the stage selector). Kept
// in a small file beside the save, the save's name with ".progress" in place of ".save", one level
// a line: `level 3 stars 2 stages 1`. A line the game cannot read is passed over.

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

    struct Level {
        int32_t stars = 0;  // 0: never won
        int32_t stages = 0; // stages won, 0 to kStages
        bool operator==(const Level&) const = default;
    };

    Level Of(int32_t level) const;
    // A win of `stage` (1 for the level's own first win) with `stars`: the best stars stay, and a
    // stage counts only when the one before it is won, so stages are ticked one by one.
    void RecordWin(int32_t level, int32_t stage, int32_t stars);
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
