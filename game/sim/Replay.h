#pragma once
// A recorded headless run: the seed and level it was played with, the stick value of every physics
// step, the frames at which the big-bomb button was pressed, and how the run ended. Played back on
// the same build it gives the same outcome on the same frame; playing it back checks that.
//
//     skyraid-replay 2
//     seed 7
//     level 3
//     steps 1800         (physics steps in the run)
//     s 0 0.5 -0.25      (from step 0 on the stick reads (0.5, -0.25))
//     b 412              (the big-bomb button pressed before frame 412)
//     end lost 1490 enemy passed   (won, lost or unfinished; the frame it ended on; why)
//
// The end line comes last: a file cut short has none. Files of version 1 have no end line; they
// are read and played, with nothing to check the result against.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/sim/SimPilot.h"

// The stick over a run: its value at every physics step, kept as the steps where it changes, so
// that a long run held still costs nothing.
class StickTrack {
public:
    struct Change {
        int64_t step = 0;
        engine::vec2 value{0, 0};
        bool operator==(const Change&) const = default;
    };
    StickTrack() = default;
    StickTrack(std::initializer_list<engine::vec2> values);

    void push_back(engine::vec2 value); // the value of the next step
    size_t size() const { return size_; }
    engine::vec2 operator[](size_t step) const; // the value held at `step`; (0, 0) before any change
    const std::vector<Change>& changes() const { return changes_; }

    // From a file: the value from `step` on (after every step already given), and the run's length.
    void ChangeAt(int64_t step, engine::vec2 value);
    void SetSize(size_t steps) { size_ = steps; }

    // Bit for bit, the same value at every step.
    bool operator==(const StickTrack& other) const;

private:
    std::vector<Change> changes_;
    size_t size_ = 0;
};

// How a recorded run ended.
struct ReplayEnd {
    std::string result; // "won", "lost" or "unfinished"
    int64_t frame = 0;
    std::string reason; // as the sim reports it ("enemy passed", "time"); empty when won
    bool operator==(const ReplayEnd&) const = default;
    std::string ToString() const; // "lost on frame 1490 (enemy passed)"
};

struct ReplayRecord {
    uint64_t seed = 0;
    int32_t level = 1;
    StickTrack steps;                // one value per physics step
    std::vector<int64_t> bombFrames; // ascending
    std::optional<ReplayEnd> end;    // none in a file of version 1
};

// --- The file -------------------------------------------------------------------------------------
// Writes only the steps where the value changes. False with `error` naming the file on failure.
bool WriteReplay(const std::filesystem::path& file, const ReplayRecord& record, std::string& error);
// Reads a file written by WriteReplay; on any fault `error` names the file, line and what is wrong.
// Only a regular file of at most kMaxReplayBytes is read.
inline constexpr size_t kMaxReplayBytes = size_t{64} << 20;
std::optional<ReplayRecord> ReadReplay(const std::filesystem::path& file, std::string& error);
// The same from the file's text; `name` stands for the file in the error.
std::optional<ReplayRecord> ParseReplay(std::string_view all, const std::string& name, std::string& error);

// --- Playing it back ------------------------------------------------------------------------------
class ReplayPilot final : public SimPilot {
public:
    explicit ReplayPilot(ReplayRecord record) : record_(std::move(record)) {}
    engine::vec2 Stick(engine::World&, int64_t step) override;
    bool PressBigBomb(engine::World&, int64_t frame) override;
    // Steps asked for beyond the recording (the run went on longer than the recorded one).
    int64_t stepsPastEnd() const { return pastEnd_; }

private:
    ReplayRecord record_;
    size_t nextBomb_ = 0;
    int64_t pastEnd_ = 0;
};
