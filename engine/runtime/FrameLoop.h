#pragma once
// The window's loop: real time on one side, the game's fixed frames on the other.
//
//     engine::runtime::FrameLoop loop({.frameTime = 1.0f / 60});
//     while (open) {
//         loop.Picture(secondsSinceLastPicture,
//                      [&](int64_t frame) { runtime.Step(1.0f / 60); },  // each frame due
//                      [&] { Draw(); });                                 // once, after them
//     }
//
// The order of a picture and why it is so are written in FrameLoop.cpp.

#include <cstdint>
#include <functional>

namespace engine::runtime {

struct FrameLoopOptions {
    float frameTime = 1.0f / 60; // the length of every game frame
    double mostBehind = 0.25;    // the most real time a stall is made up for, in seconds
    bool onePerPicture = false;  // scripted and pictured runs: exactly one frame a picture
};

class FrameLoop {
public:
    explicit FrameLoop(FrameLoopOptions options = {}) : options_(options) {}

    // The frames `realSeconds` since the last picture make due (taking them from the time owed).
    int Due(double realSeconds);

    // One picture: the frames due, each through `step` with its number (from 1 up), then `draw`
    // once. Returns how many frames were played.
    int Picture(double realSeconds, const std::function<void(int64_t frame)>& step,
                const std::function<void()>& draw);

    int64_t frames() const { return frames_; } // game frames played so far
    double behind() const { return behind_; }  // real seconds owed, less than one frame
    const FrameLoopOptions& options() const { return options_; }

private:
    FrameLoopOptions options_;
    double behind_ = 0;
    int64_t frames_ = 0;
};

} // namespace engine::runtime
