#pragma once
// A scripted pilot for screenshots and checks: a text file of timed input, one step a line,
//
//     30 down 360 900      # frame 30: a finger goes down at window pixel (360, 900), from the top left
//     31 move 420 860
//     60 up 420 860
//     70 tap 600 1100      # down this frame, up the next (a second finger: a held drag stays held)
//     90 key R            # pressed this frame, let go the next
//     120 shot docs/start.png
//     200 win              # the level ends as the airship's win routine ends it (or: lose)
//     200 lose lives       # lost, for a reason the losing panel tells (airship, lives, base, zone)
//     150 keep 3           # every target falls but the 3 farthest from the airship
//
// Blank lines and text after '#' are ignored. Frames count from 1 up to kLastScriptFrame (a day and
// more at 60 frames a second).

#include <optional>
#include <string>
#include <vector>

inline constexpr long kLastScriptFrame = 10'000'000;

struct ScriptStep {
    enum class Kind { Down, Move, Up, Tap, Key, Shot, Win, Lose, Keep };
    long frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0; // window pixels, top left
    std::string text;   // key name or file
    int count = 0;      // the targets a keep leaves standing
};

struct PlayScript {
    std::vector<ScriptStep> steps; // in frame order
    long lastFrame() const { return steps.empty() ? 0 : steps.back().frame; }
};

// Reads a script; on failure returns nothing and says which line is wrong in `error`.
std::optional<PlayScript> ReadPlayScript(const std::string& path, std::string& error);
std::optional<PlayScript> ParsePlayScript(const std::string& text, const std::string& name,
                                          std::string& error);
