// Battlefield sounds: overlapping explosions, gunfire and jingles through the pool.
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

TEST_F(GroundSoundManagerTest, ExplosionsOverlapUpToThePoolAndBlastsInOneInstantAreOneSound) {
    ground->PlayExplosion();
    ground->PlayExplosionBig(); // the same instant: one blast
    EXPECT_EQ(mixer.PlayingCount(), 1);
    Seconds(0.3f);
    ground->PlayExplosionBig();
    Seconds(0.3f);
    ground->PlayExplosion();
    EXPECT_EQ(mixer.PlayingCount(), 3) << "three blasts heard together";
    EXPECT_EQ(players[0]->clip, &boom);
    EXPECT_EQ(players[1]->clip, &bigBoom);
    EXPECT_EQ(players[2]->clip, &boom);
    Seconds(0.3f);
    ground->PlayExplosion(); // every player busy: dropped, the pool does not grow
    EXPECT_EQ(mixer.PlayingCount(), 3);
    Seconds(0.15f); // the first blast has ended
    ground->PlayExplosion();
    EXPECT_EQ(players[0]->clip, &boom);
    EXPECT_EQ(mixer.PlayingCount(), 3);
}

TEST_F(GroundSoundManagerTest, ExplosionsStaySilentWhileTheGameIsPausedRightAfterABlast) {
    ground->PlayExplosion();
    TimeScale(0);
    Seconds(2.0f); // the sound itself has ended
    ground->PlayExplosion();
    EXPECT_EQ(mixer.PlayingCount(), 0) << "the spacing is held with game time";
    TimeScale(1);
    Seconds(GroundSoundManager::kExplosionSpacing + kFrame);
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

TEST_F(GroundSoundManagerTest, TheAirshipsAndTheInterfacesEventsPlayTheirOwnClips) {
    engine::AudioClip drop = Tone("drop", 0.2f), big = Tone("big", 0.2f), ready = Tone("ready", 0.2f),
                      coin = Tone("coin", 0.2f);
    menu->BombDroping = &drop;
    menu->weapon = &big;
    menu->BombReadySound = &ready;
    menu->CoinSound = &coin;
    using Event = void (HelocptierSoundManager::*)();
    const std::pair<Event, engine::AudioClip*> events[] = {
        {&HelocptierSoundManager::PlayBombDroping, &drop},
        {&HelocptierSoundManager::PlayBigBombDroping, &big},
        {&HelocptierSoundManager::PlayBombReady, &ready},
        {&HelocptierSoundManager::PlayCoinSound, &coin},
    };
    for (const auto& [event, clip] : events) {
        controller->ReleaseSounds();
        (menu->*event)();
        EXPECT_EQ(players[0]->clip, clip);
        EXPECT_EQ(mixer.PlayingCount(), 1);
        players[0]->Stop();
    }
}

TEST_F(GroundSoundManagerTest, EveryButtonClickedClicksAndADisabledButtonOrManagerDoesNot) {
    engine::AudioClip tick = Tone("tick", 0.05f), tock = Tone("tock", 0.05f);
    menu->ClickSounds = {&tick, &tock};
    engine::GameObject* object = world.CreateObject("Button");
    auto* button = object->AddComponent<engine::ui::Button>();
    button->Click();
    EXPECT_EQ(players[0]->clip, &tick);
    Frames(6);
    button->Click();
    EXPECT_EQ(players[0]->clip, &tock) << "the clicks are taken in turn";
    Frames(6);
    button->interactable = false;
    button->Click();
    EXPECT_EQ(mixer.PlayingCount(), 0) << "a button that does nothing makes no click";
    button->interactable = true;
    menu->enabled(false);
    button->Click();
    EXPECT_EQ(mixer.PlayingCount(), 0);
    menu->enabled(true);
    button->Click();
    EXPECT_EQ(mixer.PlayingCount(), 1);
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

TEST_F(GroundSoundManagerTest, WhileTheGameIsPausedItsBlastHoldsAndTheMenusClicksAreHeard) {
    engine::AudioClip tick = Tone("tick", 0.05f);
    menu->ClickSounds = {&tick};
    ground->PlayExplosion();
    Frames(6);
    mixer.Pause(true); // the pause menu opens
    TimeScale(0);
    auto* button = world.CreateObject("Resume")->AddComponent<engine::ui::Button>();
    button->Click();
    std::vector<float> out(64);
    mixer.Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[0], 0.1f) << "the click alone";
    Seconds(1.0f);
    EXPECT_TRUE(players[0]->isPlaying()) << "the blast waits for the game";
    EXPECT_FALSE(players[1]->isPlaying());
}
