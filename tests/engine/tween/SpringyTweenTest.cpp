// Punches, jumps and shakes: where they go on the way and where they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60;

struct SpringyTweenTest : ::testing::Test {
    World world;
    // Declared after the world it works on: members are built in order and destroyed in reverse,
    // so the world is there for the whole life of the tween system.
    tween::TweenSystem tweens{world};
    Transform& box = world.CreateObject("box")->transform();

    // Runs frames until `seconds` of game time have passed, calling `watch` after each.
    template <class Watch> void Run(float seconds, Watch&& watch) {
        // One frame is added to the rounded-up count, so a tween of the same length has surely
        // ended despite rounding: 0.5 s runs 31 frames.
        for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame)) + 1; i < n; ++i) {
            world.RunFrame(kFrame);
            watch();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }
};

void ExpectVecEq(vec3 a, vec3 b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
}

// One punch to try: its size, its length in seconds, how many swings it makes and how far it
// swings back past the start.
struct PunchCase {
    float punch, duration;
    int vibrato;
    float elasticity;
};
} // namespace

// The hit flash of a bunker (0.05 over 0.1 s, one swing), a bunker's revival hop (0.5 over 0.25 s),
// a tower joining the garrison (0.2 over 0.5 s, ten swings, full elasticity).
TEST_F(SpringyTweenTest, APunchSwellsAndReturnsExactlyToTheStartScale) {
    for (PunchCase c : {PunchCase{0.05f, 0.1f, 1, 0}, PunchCase{0.5f, 0.25f, 1, 0},
                        PunchCase{0.2f, 0.5f, 10, 1}, PunchCase{0.1f, 0.2f, 10, 0.5f}}) {
        SCOPED_TRACE(testing::Message()
                     << "punch " << c.punch << " over " << c.duration << " vibrato " << c.vibrato);
        // Starting at 2 and not 1 shows that the punch is added to the scale and not multiplied
        // into it.
        box.SetLocalScale(vec3(2, 2, 2));
        float widest = 0;
        bool completed = false;
        tween::PunchScale(box, vec3(c.punch), c.duration, c.vibrato, c.elasticity).OnComplete([&] {
            completed = true;
        });
        Run(c.duration, [&] { widest = std::max(widest, box.localScale().x - 2); });
        EXPECT_TRUE(completed);
        ExpectVecEq(box.localScale(), vec3(2, 2, 2));
        // Frames sample the swing and may miss its top, so half the punch is enough. Above, just
        // rounding is allowed: a punch of 0.5 must peak between 0.25 and 0.50005.
        EXPECT_GT(widest, 0.5f * c.punch);
        EXPECT_LE(widest, c.punch * 1.0001f);
    }
}

TEST_F(SpringyTweenTest, ElasticityDecidesHowFarAPunchSwingsBackBelowTheStart) {
    for (float elasticity : {0.0f, 1.0f}) {
        box.SetLocalScale(vec3(1));
        float lowest = 1;
        tween::PunchScale(box, vec3(0.2f), 0.5f, 10, elasticity).SetEase(tween::Ease::Linear);
        Run(0.5f, [&] { lowest = std::min(lowest, box.localScale().x); });
        // With no elasticity the scale may dip below 1 by rounding alone. With full elasticity a
        // punch of 0.2 has to carry it under 0.95.
        if (elasticity == 0)
            EXPECT_GE(lowest, 1 - 1e-6f);
        else
            EXPECT_LT(lowest, 1 - 0.05f);
    }
}

TEST_F(SpringyTweenTest, AJumpHopsTheGivenNumberOfTimesAtTheGivenPowerAndLandsOnTheEnd) {
    for (int jumps : {1, 3}) {
        SCOPED_TRACE(jumps);
        box.SetPosition(vec3(0, 1, 0));
        vec3 end(10, 1, -4);
        std::vector<float> heights;
        tween::Jump(box, end, 4, jumps, 1.2f).SetEase(tween::Ease::Linear);
        // Start and end are both at height 1, so subtracting it leaves the hop alone.
        Run(1.2f, [&] { heights.push_back(box.position().y - 1); });
        ExpectVecEq(box.position(), end);
        int peaks = 0;
        float top = 0;
        // Writing i + 1 < size() instead of subtracting from the size keeps an empty list from
        // wrapping around to a huge bound.
        for (size_t i = 1; i + 1 < heights.size(); ++i) {
            // The rise must be strict but the fall need not be, so a top shared by two equal
            // frames counts as one peak.
            if (heights[i] > heights[i - 1] && heights[i] >= heights[i + 1]) ++peaks;
            top = std::max(top, heights[i]);
        }
        EXPECT_EQ(peaks, jumps);
        // A frame seldom falls exactly on the top, so the highest sample may lie slightly under
        // the power of 4.
        EXPECT_NEAR(top, 4, 0.05f);
    }
}

TEST_F(SpringyTweenTest, AHopInPlaceComesBackDownWhereItStarted) {
    box.SetPosition(vec3(3, 0, 7));
    tween::Jump(box, box.position(), 4, 1, 1);
    // Looks in mid-hop: 31 frames of a one-second jump. The second run carries it past the end.
    Run(0.5f);
    EXPECT_GT(box.position().y, 1);
    Run(0.6f);
    ExpectVecEq(box.position(), vec3(3, 0, 7));
}

TEST_F(SpringyTweenTest, AShakeStaysWithinItsStrengthFadesAndEndsOnTheStartPosition) {
    box.SetLocalPosition(vec3(5, 6, 7));
    float early = 0, late = 0, widest = 0;
    int frame = 0;
    tween::ShakePosition(box, 1, 2, 10, 90, false, true).SetEase(tween::Ease::Linear);
    Run(1, [&] {
        float d = glm::length(box.localPosition() - vec3(5, 6, 7));
        widest = std::max(widest, d);
        // The first 30 of the 61 frames feed the early maximum and the rest the late one, which
        // splits the one-second shake in half.
        float& half = frame++ < 30 ? early : late;
        half = std::max(half, d);
    });
    ExpectVecEq(box.localPosition(), vec3(5, 6, 7));
    EXPECT_LE(widest, 2 * 1.0001f);
    EXPECT_GT(early, 1);
    EXPECT_LT(late, early);
}

TEST_F(SpringyTweenTest, ASnappingShakeMovesInWholeUnits) {
    box.SetLocalPosition(vec3(1, 2, 3));
    bool whole = true;
    tween::ShakePosition(box, 0.5f, 3, 10, 90, true);
    Run(0.5f, [&] {
        vec3 p = box.localPosition();
        // Exact comparison is fine here: the start is whole, so whole offsets give whole
        // coordinates.
        whole = whole && p.x == std::round(p.x) && p.y == std::round(p.y) && p.z == std::round(p.z);
    });
    EXPECT_TRUE(whole);
    ExpectVecEq(box.localPosition(), vec3(1, 2, 3));
}

// The camera glides toward its pose while it shakes: an additive shake leaves the glide intact.
TEST_F(SpringyTweenTest, AnAdditiveShakeKeepsWhatElseMovesTheTarget) {
    box.SetLocalPosition(vec3(0));
    tween::ShakePosition(box, 0.5f, 1).SetAdditive();
    // Runs after each frame and adds to a position that already contains the shake. A shake that
    // wrote start plus offset would wipe out these steps.
    Run(0.5f, [&] { box.SetLocalPosition(box.localPosition() + vec3(0.1f, 0, 0)); });
    vec3 p = box.localPosition();
    // The same frame count as in Run, 31 for half a second, so the glide ends near 3.1.
    float glided = 0.1f * static_cast<float>(static_cast<int>(std::ceil(0.5f / kFrame)) + 1);
    EXPECT_NEAR(p.x, glided, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(SpringyTweenTest, TwoOverlappingAdditiveShakesLeaveNoDrift) {
    box.SetLocalPosition(vec3(0, 10, -5));
    tween::ShakePosition(box, 0.6f, 1).SetAdditive();
    Run(0.2f);
    // Begins while the first shake still holds the box off its place. Taking that pose as the one
    // to return to would leave the box displaced for good.
    tween::ShakePosition(box, 0.6f, 1).SetAdditive();
    // At 0.9 s both are over: the first ends at 0.6 s and the second at about 0.8 s.
    Run(0.7f);
    vec3 p = box.localPosition();
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 10, 1e-4f);
    EXPECT_NEAR(p.z, -5, 1e-4f);
}
