#pragma once
// A recorded headless run: the seed and level it was played with, the stick value of every physics
// step and the frames at which the big-bomb button was pressed. Played back on the same build it
// gives the same outcome on the same frame.
//
//     skyraid-replay 1
//     seed 7
//     level 3
//     s 0 0.5 -0.25      (from step 0 on the stick reads (0.5, -0.25))
//     b 412              (the big-bomb button pressed before frame 412)

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/sim/SimPilot.h"

struct ReplayRecord {
    uint64_t seed = 0;
    int32_t level = 1;
    std::vector<engine::vec2> steps; // one value per physics step
    std::vector<int64_t> bombFrames; // ascending
};

// --- The file -------------------------------------------------------------------------------------
// Writes only the steps where the value changes. False with `error` naming the file on failure.
bool WriteReplay(const std::filesystem::path& file, const ReplayRecord& record, std::string& error);
// Reads a file written by WriteReplay; on any fault `error` names the file, line and what is wrong.
std::optional<ReplayRecord> ReadReplay(const std::filesystem::path& file, std::string& error);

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
