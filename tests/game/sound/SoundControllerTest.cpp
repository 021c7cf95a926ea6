// The one-shot pool: who gets a player, when it is handed back, and what the time scale does to it.
#include <cmath>

#include "tests/game/sound/SoundFixture.h"

using namespace sound_testing;

namespace {
struct SoundControllerTest : SoundFixture {};
} // namespace

TEST_F(SoundControllerTest, TheControllerRegistersItselfWhenCreated) {
    EXPECT_EQ(SoundController::instance.Get(), controller);
    EXPECT_EQ(GroundSoundManager::Instance.Get(), ground);
    EXPECT_EQ(HelocptierSoundManager::Instance.Get(), menu);
}

TEST_F(SoundControllerTest, FourSoundsInOneFrameWithThreePlayersLeaveTheFourthSilent) {
    for (int i = 0; i < 4; ++i) controller->PlaySound(&halfSecond);
    EXPECT_EQ(mixer.PlayingCount(), 3);
    ASSERT_EQ(controller->activeSounds.size(), 3u);
    for (auto* p : players) {
        EXPECT_TRUE(p->isPlaying());
        EXPECT_TRUE(Lent(p));
    }
    EXPECT_EQ(controller->GetAudioSource(), nullptr);
}

TEST_F(SoundControllerTest, PlayersAreTakenInPoolOrderAndHandedBackOneClipLengthLater) {
    controller->PlaySound(&halfSecond);
    EXPECT_TRUE(players[0]->isPlaying());
    EXPECT_FALSE(players[1]->isPlaying());
    Frames(29); // 0.483 s
    EXPECT_TRUE(Lent(players[0]));
    EXPECT_EQ(players[0]->clip, &halfSecond);
    Frames(1); // 0.5 s
    EXPECT_FALSE(Lent(players[0]));
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_EQ(players[0]->clip, nullptr);
    controller->PlaySound(&halfSecond);
    EXPECT_TRUE(players[0]->isPlaying()) << "the first player is free again and comes first";
}

// The release waits in game time, the sound plays in real time.
struct TimeScaleCase {
    float scale;
    float checkAt; // real seconds after the sound started
    bool playing;
    bool lent;
};

TEST_F(SoundControllerTest, TheReleaseFollowsTheTimeScaleWhileTheSoundPlaysInRealTime) {
    const TimeScaleCase cases[] = {
        {2.0f, 0.20f, true, true},   // game time 0.4 s: not yet released
        {2.0f, 0.27f, false, false}, // game time 0.57 s: released at 0.25 s, half way through the clip
        {0.5f, 0.45f, true, true},
        {0.5f, 0.60f, false, true},  // the clip has ended; its player is still lent out
        {0.5f, 1.02f, false, false}, // game time 0.51 s: handed back
        {0.0f, 3.00f, false, true},  // paused: held for good
    };
    for (const TimeScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at " << c.checkAt << " s");
        controller->ReleaseSounds();
        Frames(60); // lets any earlier release fire and be forgotten
        TimeScale(c.scale);
        controller->PlaySound(&halfSecond);
        Seconds(c.checkAt);
        EXPECT_EQ(players[0]->isPlaying(), c.playing);
        EXPECT_EQ(Lent(players[0]), c.lent);
        TimeScale(1);
    }
}

TEST_F(SoundControllerTest, APausedPlayerCanBeTakenAgainAndItsEarlierReleaseCutsTheNewSound) {
    controller->PlaySound(&halfSecond);
    Seconds(0.3f); // 0.2 s of the release wait left
    TimeScale(0);
    Seconds(1.0f);
    ASSERT_FALSE(players[0]->isPlaying());
    ASSERT_TRUE(Lent(players[0]));
    EXPECT_EQ(controller->GetAudioSource(), players[0]) << "stopped playing, so free";
    controller->PlaySound(&halfSecond);
    EXPECT_TRUE(players[0]->isPlaying());
    EXPECT_EQ(controller->activeSounds.size(), 1u) << "lent once, not twice";
    TimeScale(1);
    Seconds(0.22f);
    EXPECT_FALSE(players[0]->isPlaying())
        << "the first release stopped the second sound 0.3 s before its end";
    EXPECT_FALSE(Lent(players[0]));
    Seconds(1.0f);
    EXPECT_TRUE(controller->activeSounds.empty());
}

TEST_F(SoundControllerTest, ASoundWithoutAClipTakesNoPlayer) {
    controller->PlaySound(nullptr);
    EXPECT_TRUE(controller->activeSounds.empty());
    EXPECT_EQ(controller->GetAudioSource(), players[0]);
    Frames(2);
}

TEST_F(SoundControllerTest, ADestroyedPlayerIsSkippedAndLeavesTheLentList) {
    controller->PlaySound(&halfSecond);
    world.Destroy(&players[0]->gameObject());
    Frames(1);
    EXPECT_EQ(mixer.PlayingCount(), 0) << "its sound stopped with it";
    EXPECT_EQ(controller->GetAudioSource(), players[1]);
    Seconds(0.6f);
    EXPECT_TRUE(controller->activeSounds.empty());
}

TEST_F(SoundControllerTest, ReleaseSoundsStopsEveryLentPlayerAtOnce) {
    for (int i = 0; i < 3; ++i) controller->PlaySound(&halfSecond);
    controller->ReleaseSounds();
    EXPECT_TRUE(controller->activeSounds.empty());
    EXPECT_EQ(mixer.PlayingCount(), 0);
    for (auto* p : players) EXPECT_EQ(p->clip, nullptr);
}

TEST(SoundControllerEmptyPoolTest, WithNoPlayersEverySoundIsDropped) {
    SoundScene f(0);
    f.controller->PlaySound(&f.halfSecond);
    EXPECT_EQ(f.controller->GetAudioSource(), nullptr);
    EXPECT_TRUE(f.controller->activeSounds.empty());
    EXPECT_EQ(f.mixer.PlayingCount(), 0);
}
