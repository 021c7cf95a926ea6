#pragma once
// A run kept to be watched again: everything a level's play depends on, from the moment its scene
// was loaded to the end of the battle. Played back on the same build it is the same game, frame for
// frame. The desktop keeps it as a file (`skyraid --watch FILE`); the browser as a link (RunLink.h).
//
//     skyraid-run 1
//     build 20270104.36bde42        (the build that recorded it: another build plays differently)
//     seed 12345                    (the shared random generator, seeded as the scene loaded)
//     level 3
//     stage 2                       (0: the level's own first flight)
//     carry playOnStart 1           (what the game carried into the scene from the one before)
//     file PlayerSave.save PD94...  (the data folder's files as the scene found them, base64)
//     battle 41                     (the frame the level was started on: the start screen put away)
//     steps 1800                    (physics steps in the run)
//     s 0 0.5 -0.25                 (from step 0 on the stick reads (0.5, -0.25))
//     c 412 Canvas-0/4/0/2          (a button the player pressed on frame 412, by its place in the scene)
//     p 60 Canvas-0/2/3 down        (an element's call on the pointer going down on it)
//     end won 1490                  (won or lost; the frame it ended on; why it was lost)
//
// Frames are counted over the frames the game ran in: a frame with the time stopped (the pause
// menu, a lesson's card) adds none, so a run paused for a minute is watched without the pause.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/sim/Replay.h"

// A press the player made: a button's click, or a call an element makes on the pointer going down
// on it, dragging or coming up ("down", "drag", "up"; empty for a click).
struct RunClick {
    int64_t frame = 0;
    std::string path; // its root's name, then child indices: "Canvas-0/4/0/2"
    std::string pointer;
    bool operator==(const RunClick&) const = default;
};

struct SharedRun {
    std::string build;
    uint64_t seed = 0;
    int32_t level = 1;
    int32_t stage = 0;
    std::vector<std::pair<std::string, std::string>> carry; // name, value
    std::vector<std::pair<std::string, std::string>> files; // file name in the data folder, its bytes
    int64_t battleFrame = -1;                               // -1: the level was never started
    StickTrack steps;
    std::vector<RunClick> clicks; // in frame order
    ReplayEnd end;                // "won" or "lost"

    std::string Carried(std::string_view name) const; // empty when not carried
};

// Runs and their files stay far below these; anything larger is refused unread.
inline constexpr size_t kMaxRunBytes = size_t{4} << 20;
inline constexpr size_t kMaxRunFileBytes = size_t{64} << 10; // one data file carried in a run
inline constexpr size_t kMaxRunClickPath = 160;

std::string WriteRunText(const SharedRun& run);
// On any fault `error` names `name`, the line and what is wrong.
std::optional<SharedRun> ParseRunText(std::string_view text, const std::string& name, std::string& error);

// Written in one step (a temporary file renamed over it). False with `error` naming the file.
bool WriteRunFile(const std::filesystem::path& file, const SharedRun& run, std::string& error);
std::optional<SharedRun> ReadRunFile(const std::filesystem::path& file, std::string& error);

// A file name a run may carry: a plain name in the data folder, no folder, nothing hidden.
bool IsCarriedFileName(std::string_view name);

// --- Base64 (standard alphabet for files, URL-safe without padding for links) -------------------
std::string Base64Encode(std::string_view bytes, bool urlSafe);
std::optional<std::string> Base64Decode(std::string_view text, bool urlSafe);
