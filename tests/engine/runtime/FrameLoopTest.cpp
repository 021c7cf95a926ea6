// The window's loop: real time between pictures becomes whole fixed frames, a stall is made up for
// by at most the catch-up limit, and each picture draws once after its frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"

using engine::runtime::FrameLoop;

namespace {
constexpr float kFrame = 1.0f / 60;

// The frames played over a run of pictures `seconds` apart.
std::vector<int> DueOver(FrameLoop& loop, const std::vector<double>& seconds) {
    std::vector<int> due;
    for (double s : seconds) due.push_back(loop.Due(s));
    return due;
}
} // namespace

TEST(FrameLoopTest, RealTimeBecomesWholeFramesAndTheRestWaits) {
    struct Case {
        const char* display;
        std::vector<double> pictures;
        std::vector<int> due;
    };
    const Case cases[] = {
        {"as fast as the game", {kFrame, kFrame, kFrame}, {1, 1, 1}},
        {"twice as fast", {kFrame / 2, kFrame / 2, kFrame / 2, kFrame / 2}, {0, 1, 0, 1}},
        {"half as fast", {2 * kFrame, 2 * kFrame}, {2, 2}},
        {"a frame and a half, then a half", {1.5 * kFrame, 0.5 * kFrame}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        FrameLoop loop({.frameTime = kFrame});
        EXPECT_EQ(DueOver(loop, c.pictures), c.due);
        EXPECT_LT(loop.behind(), kFrame);
    }
}

TEST(FrameLoopTest, AStallIsMadeUpForByAtMostTheCatchUpLimit) {
    FrameLoop loop({.frameTime = kFrame, .mostBehind = 0.25});
    // Three seconds lost: about a quarter of a second of frames (15, less the float's hair), not 180.
    for (int stall = 0; stall < 3; ++stall) {
        SCOPED_TRACE(stall);
        const int due = loop.Due(3.0);
        EXPECT_GE(due, 14);
        EXPECT_LE(due, 15);
    }
    EXPECT_EQ(loop.Due(0), 0);
}

TEST(FrameLoopTest, AScriptedRunPlaysOneFrameAPictureWhateverTheClock) {
    FrameLoop loop({.frameTime = kFrame, .onePerPicture = true});
    EXPECT_EQ(DueOver(loop, {0, 5.0, kFrame / 10}), (std::vector<int>{1, 1, 1}));
}

TEST(FrameLoopTest, APictureStepsItsFramesInTurnThenDrawsOnce) {
    FrameLoop loop({.frameTime = kFrame});
    std::vector<std::string> order;
    auto step = [&](int64_t frame) { order.push_back("step " + std::to_string(frame)); };
    auto draw = [&] { order.push_back("draw"); };
    EXPECT_EQ(loop.Picture(2 * kFrame, step, draw), 2);
    EXPECT_EQ(loop.Picture(kFrame / 4, step, draw), 0); // nothing due: the picture still draws
    EXPECT_EQ(loop.Picture(kFrame, step, draw), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"step 1", "step 2", "draw", "draw", "step 3", "draw"}));
    EXPECT_EQ(loop.frames(), 3);
}
