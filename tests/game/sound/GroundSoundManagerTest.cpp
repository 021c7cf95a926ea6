// Battlefield sounds: one explosion at a time, gunfire and jingles through the pool.
#include "tests/game/sound/SoundFixture.h"

using namespace sound_testing;

namespace {
// Fires the events of the two sound managers and watches what reaches the mixer and the player
// pool. Explosions share a mark, _playweapon, that holds further ones back for about one clip
// length of game time; the other events are limited only by free players. Players are lent in pool
// order, so players[0] has the first sound of a test and players[1] the second. Time moves only
// when a test calls Frames or Seconds.
struct GroundSoundManagerTest : SoundFixture {
    engine::AudioClip boom = Tone("boom", 1.0f);
    engine::AudioClip bigBoom = Tone("bigBoom", 2.0f);
    engine::AudioClip shot = Tone("shot", 0.2f);
    GroundSoundManagerTest() {
        // The base scene is built before this body runs, so ground and menu already point at live
        // components.
        ground->Exlopsion = &boom;
        ground->ExlopsionBig = &bigBoom;
        ground->hmveeShot = &shot;
        ground->RocketShot = &shot;
        ground->FaillSound = &halfSecond;
        ground->ConfitteSound = &halfSecond;
        menu->SwapSound = &shot;
        menu->MatchSounds = &halfSecond;
    }
};
} // namespace

TEST_F(GroundSoundManagerTest, ThreeExplosionsWithinOneClipLengthMakeOneExplosionSound) {
    ground->PlayExplosion();
    Seconds(0.3f);
    ground->PlayExplosion();
    Seconds(0.3f);
    ground->PlayExplosionBig(); // small and big share the one mark
    EXPECT_EQ(mixer.PlayingCount(), 1);
    EXPECT_EQ(controller->activeSounds.size(), 1u);
    EXPECT_EQ(players[0]->clip, &boom);
    // 18 + 18 + 26 frames make 62, or 1.03 s, just past the one second of boom.
    Seconds(0.42f); // the first explosion's second is over
    EXPECT_FALSE(ground->_playweapon);
    ground->PlayExplosionBig();
    EXPECT_EQ(mixer.PlayingCount(), 1);
    // The first player was handed back meanwhile, so the pool starts from it again.
    EXPECT_EQ(players[0]->clip, &bigBoom);
}

TEST_F(GroundSoundManagerTest, ExplosionsStaySilentWhileTheGameIsPausedMidBlast) {
    ground->PlayExplosion();
    TimeScale(0);
    Seconds(2.0f); // the sound itself has ended
    ground->PlayExplosion();
    EXPECT_EQ(mixer.PlayingCount(), 0) << "the mark is held with game time";
    TimeScale(1);
    // 63 frames of game time, enough for the one-second wait that stood still during the pause.
    Seconds(1.05f);
    ground->PlayExplosion();
    EXPECT_EQ(mixer.PlayingCount(), 1);
}

TEST_F(GroundSoundManagerTest, AnExplosionManagerSwitchedOffMidBlastDoesNotStaySilent) {
    ground->PlayExplosion();
    ground->gameObject().SetActive(false); // its routines end with it
    ground->gameObject().SetActive(true);
    // Stops the first blast, so the one sound counted below can only be the new explosion.
    controller->ReleaseSounds();
    ground->PlayExplosion();
    EXPECT_EQ(mixer.PlayingCount(), 1);
}

TEST_F(GroundSoundManagerTest, AMissingExplosionClipHoldsNothingBack) {
    ground->Exlopsion = nullptr;
    ground->PlayExplosion();
    // Without a clip there is no length to wait for, so the mark must not stay set.
    EXPECT_FALSE(ground->_playweapon);
    ground->PlayExplosionBig();
    EXPECT_EQ(players[0]->clip, &bigBoom);
}

TEST_F(GroundSoundManagerTest, EveryOtherEventPlaysItsClipEvenWhileAnExplosionSounds) {
    using Event = void (GroundSoundManager::*)();
    const std::pair<Event, engine::AudioClip*> events[] = {
        {&GroundSoundManager::PlayhmveeShot, &shot},
        {&GroundSoundManager::PlayRocketShot, &shot},
        {&GroundSoundManager::PlayLostSound, &halfSecond},
        {&GroundSoundManager::PlayConfitteSound, &halfSecond},
    };
    for (const auto& [event, clip] : events) {
        controller->ReleaseSounds();
        // One second, the length of boom: the mark of the previous round lapses, so the explosion
        // sounds again and takes players[0], leaving players[1] to the event.
        Frames(60);
        ground->PlayExplosion();
        (ground->*event)();
        EXPECT_EQ(mixer.PlayingCount(), 2);
        EXPECT_EQ(players[1]->clip, clip);
    }
}

TEST_F(GroundSoundManagerTest, TheInterfaceSoundsPlayTheSwapAndTheMatchClips) {
    menu->PlaySwapSound();
    menu->PlayPerfectSounds();
    EXPECT_EQ(players[0]->clip, &shot);
    EXPECT_EQ(players[1]->clip, &halfSecond);
}

TEST_F(GroundSoundManagerTest, WithoutASoundControllerEventsAreSilentAndHarmless) {
    world.Destroy(controller);
    Frames(1);
    // The instance handle must read as null once the controller is destroyed; otherwise the calls
    // below would not test the case without one.
    ASSERT_EQ(SoundController::instance.Get(), nullptr);
    ground->PlayExplosion();
    ground->PlayRocketShot();
    menu->PlaySwapSound();
    Frames(2);
    EXPECT_EQ(mixer.PlayingCount(), 0);
}
