// The bunker roster, bunkers manning the side that faces the airship, their turret slots and soldiers.

#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/bunkers/BunkersManager.h"
#include "game/bunkers/Outline.h"
#include "game/bunkers/TurretController.h"
#include "game/sound/SoundController.h"

namespace {

bool Shown(const engine::Ref<engine::Transform>& barrel) {
    return barrel->gameObject().activeSelf();
}

// A laser without a rocket controller, or whose rocket is inactive, is left out. The result is the
// number of rockets out at this moment, not the number fired so far.
int FlyingRockets(test::Battle& b) {
    int n = 0;
    for (PlayerLaserBullet* laser : b.world.FindObjectsOfType<PlayerLaserBullet>())
        if (laser->rocketController && laser->rocketController->gameObject().activeInHierarchy()) ++n;
    return n;
}

} // namespace

// The two bunkers stand on opposite sides of the origin, so firstAt and secondAt are their
// distances from an asker that is left where it was created.
TEST(BunkersManagerTest, NearestArmedBunkerWithinReach) {
    struct Case {
        const char* name;
        float firstAt, secondAt, maxDistance;
        bool firstArmed, secondDestroyed;
        int expected; // 0, 1 or -1 for none
    };
    // In the last row the caller allows 2000, yet neither 1000 nor 1500 is returned: a ceiling of
    // its own, 1000 excluded, holds whatever reach is passed.
    const Case cases[] = {
        {"equal distances: the earlier one", 10, 10, 100, true, false, 0},
        {"nearer second", 20, 10, 100, true, false, 1},
        {"unarmed nearest is skipped", 5, 10, 100, false, false, 1},
        {"destroyed nearest is skipped", 20, 10, 100, true, true, 0},
        {"beyond the reach", 20, 30, 15, true, false, -1},
        {"1000 away is never returned", 1000, 1500, 2000, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The airship is put thousands of units away, so it plays no part in the choice of a
        // bunker.
        test::Battle b({5000, 20, 5000});
        BunkerController* first = b.AddBunker({c.firstAt, 0, 0}, 100, c.firstArmed ? 1 : 0);
        BunkerController* second = b.AddBunker({-c.secondAt, 0, 0}, 100, 1);
        auto* roster = b.world.CreateObject("Roster")->AddComponent<BunkersManager>();
        roster->bunkerControllers = {first, second};
        b.Frame();
        if (c.secondDestroyed) second->DestroyBunker(false);
        engine::GameObject* asker = b.world.CreateObject("Asker");
        engine::Transform* got = roster->GetTargetForBunker(&asker->transform(), c.maxDistance);
        engine::Transform* want = c.expected == 0   ? &first->transform()
                                  : c.expected == 1 ? &second->transform()
                                                    : nullptr;
        EXPECT_EQ(got, want);
    }
}

// The roster is empty here, so the search and GameOver must both cope with having no bunkers at
// all.
TEST(BunkersManagerTest, OnePassingEnemyTakesEveryLifeOnce) {
    test::Battle b;
    auto* roster = b.world.CreateObject("Roster")->AddComponent<BunkersManager>();
    EXPECT_EQ(roster->GetTargetForBunker(&roster->transform(), 100), nullptr);
    roster->GameOver();
    roster->OnEnemyPassed(TargetType::Tank);
    EXPECT_EQ(roster->livesRemaining, 0);
    // Starting below zero tells a call that does nothing from one that writes 0 again: with no
    // lives left, a passing enemy must not touch the count.
    roster->livesRemaining = -1;
    roster->OnEnemyPassed(TargetType::Tank);
    EXPECT_EQ(roster->livesRemaining, -1);
}

// Two soldiers are spread over two sides of four slots each. The airship at x = 40 is 38 from the
// side centre at +2 and 42 from the one at -2, so slots 0 and 1 of side 1 are manned and the rest
// show no barrel.
TEST(BunkerTest, GarrisonMansTheSlotsOfTheSideFacingTheAirship) {
    // The airship to the right: side 1 (centre at +2) faces it.
    test::Battle b({40, 20, 0});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 2, 4, 2);
    b.Frames(2);
    auto& facing = bunker->turretCollectionClass[1].slotControllers;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TurretController* slot = facing[static_cast<size_t>(i)].Get();
        EXPECT_EQ(Shown(slot->turretClasses[1].turretBarrel), i < 2);
        EXPECT_FALSE(Shown(slot->turretClasses[0].turretBarrel));
    }
    // The far side must be hidden in every variant, as soldiers man one side at a time.
    for (auto& slot : bunker->turretCollectionClass[0].slotControllers)
        for (auto& variant : slot->turretClasses) EXPECT_FALSE(Shown(variant.turretBarrel));
}

// Bunker and airship share the height 20, so the distance is exactly 80 and the limit itself is
// out of reach.
TEST(BunkerTest, AirshipExactlyAtBunkerDistanceDrawsNoFire) {
    test::Battle b({80, 20, 0});
    BunkerController* bunker = b.AddBunker({0, 20, 0}, 1000, 1);
    b.Frame();
    // The timer is run down by hand, so from here on only the distance decides whether a rocket
    // leaves.
    bunker->soldierControllers[0].fireRateTimer = 0.001f;
    b.Frames(3);
    EXPECT_EQ(FlyingRockets(b), 0);
    b.airship->transform().SetPosition({79.9f, 20, 0});
    // One frame is enough for the shot, so the frames spent out of reach did not start a new
    // reload.
    b.Frame();
    EXPECT_EQ(FlyingRockets(b), 1);
}

TEST(BunkerTest, SoldierFiresAVolleyEveryTwoSecondsAtRateFive) {
    test::Battle b({30, 20, 0});
    b.AddBunker({0, 0, 0}, 1000, 1);
    b.Frame();
    b.Seconds(1.9);
    EXPECT_EQ(FlyingRockets(b), 0);
    b.Seconds(0.2);
    EXPECT_EQ(FlyingRockets(b), 1);
    b.Seconds(2.0);
    EXPECT_EQ(FlyingRockets(b), 2);
}

// The hits add up to 250 + 249.5 + 0.5 = 500, the full health, so the last one lands on exactly
// zero. GetShot answers true once the bunker is down, also for later hits, which leave the health
// at 0 and not below it.
TEST(BunkerTest, HitOfExactlyTheRemainingHealthDestroys) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 500, 1);
    b.Frame();
    EXPECT_FALSE(bunker->GetShot(250));
    // The handle is copied before the second hit, because a flash started anew would leave a
    // different one in _tint.
    engine::RoutineHandle flash = bunker->_tint;
    EXPECT_FALSE(bunker->GetShot(249.5f));
    EXPECT_TRUE(bunker->_tint == flash); // two hits within 0.1 s: one flash
    EXPECT_TRUE(bunker->GetShot(0.5f));
    EXPECT_TRUE(bunker->isDestroyed);
    EXPECT_TRUE(bunker->soldierControllers.empty());
    EXPECT_FALSE(bunker->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(bunker->GetShot(1000));
    EXPECT_EQ(bunker->health, 0);
}

TEST(BunkerTest, FallenBunkerTakesItsOwnRocketsOutOfTheSky) {
    test::Battle b({30, 20, 0});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 1);
    b.Frame();
    bunker->soldierControllers[0].fireRateTimer = 0.001f;
    b.Frame();
    ASSERT_EQ(FlyingRockets(b), 1);
    // Counted while the rocket is in flight, so its return shows up as one more free entry.
    size_t free = b.pool->aiPooledBullets.size();
    bunker->DestroyBunker(false);
    // No frame runs after DestroyBunker, so the rocket must be taken down and pooled within the
    // call itself.
    EXPECT_EQ(FlyingRockets(b), 0);
    EXPECT_EQ(b.pool->aiPooledBullets.size(), free + 1); // back in the pool, ready for the next shooter
}

// Each tick restores 10 of 1000. From 950 that takes five ticks; from 995 the first tick covers
// the missing 5 and ends the healing.
TEST(BunkerTest, HealsOnePercentEveryHalfSecondUntilFull) {
    struct Case {
        float startShare;
        int ticks;
    };
    for (Case c : {Case{0.95f, 5}, Case{0.995f, 1}}) {
        SCOPED_TRACE(c.startShare);
        test::Battle b({500, 20, 500});
        BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 0);
        b.Frame();
        bunker->health = 1000 * c.startShare;
        bunker->HealPlayer();
        b.Seconds(2.9);
        EXPECT_EQ(bunker->health, 1000 * c.startShare); // nothing in the first 3 s
        int ticks = 0;
        float last = bunker->health;
        // Five seconds leave room for more than the 2.5 s that five ticks need, so healing that
        // went on past full health would be noticed. Ticks are counted as changes of health from
        // one frame to the next.
        for (int f = 0; f < 60 * 5; ++f) {
            b.Frame();
            if (bunker->health != last) ++ticks;
            last = bunker->health;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_TRUE(bunker->isHealthFull());
        EXPECT_FALSE(bunker->healMe);
    }
}

TEST(TurretTest, ExperienceRanksUpAndDropsTheExcess) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 1);
    b.Frame();
    TurretController* slot = bunker->turretCollectionClass[0].slotControllers[0].Get();
    // The slot is tied to soldier 0 by hand, as its experience raises the level of the soldier it
    // points to.
    slot->soldierIndex = 0;
    slot->GetExperince(0.6f);
    slot->GetExperince(0.6f);
    EXPECT_EQ(bunker->soldierControllers[0].lvl, 1);
    // The gains add up to 1.2, yet the XP is 0 after the rise: what exceeds the need of one rank
    // is not carried into the next.
    EXPECT_EQ(slot->turretClasses[1].XP, 0);
    // Level 5 is the top, and RankUp must leave it there.
    bunker->soldierControllers[0].lvl = 5;
    slot->RankUp();
    EXPECT_EQ(bunker->soldierControllers[0].lvl, 5);
}

TEST(TurretTest, ThreeMusslesFireThreeRocketsAndAnEmptyPoolStillReloads) {
    test::Battle b({30, 20, 0});
    // Lowered before the first frame, so that only two rockets are there for three muzzles.
    b.pool->aiAmountToPool = 2;
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 1);
    b.Frame();
    TurretController* slot = bunker->turretCollectionClass[0].slotControllers[0].Get();
    TurretClass& firing = slot->turretClasses[1];
    // The barrel has one muzzle already; these two make three.
    for (int i = 0; i < 2; ++i)
        firing.aimBarrels.push_back(&b.world.CreateObject("Muzzle", firing.turretBarrel.Get())->transform());
    bunker->soldierControllers[0].fireRateTimer = 0.001f;
    b.Frame();
    EXPECT_EQ(FlyingRockets(b), 2); // the third muzzle found the pool empty
    // The timer is back at its full 10 although one muzzle had nothing to fire. Otherwise the
    // soldier would try again in every frame.
    EXPECT_FLOAT_EQ(bunker->soldierControllers[0].fireRateTimer, 10);
}

TEST(BunkerTest, EquallyFarSidesManTheLowerIndex) {
    test::Battle b({0, 20, 40}); // straight ahead: sides at x = -2 and +2 are equally far
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 1, 2, 2);
    b.Frames(2);
    // One soldier and the same slot on both sides: exactly one of these two barrels may be shown.
    EXPECT_TRUE(Shown(bunker->turretCollectionClass[0].slotControllers[0]->turretClasses[1].turretBarrel));
    EXPECT_FALSE(Shown(bunker->turretCollectionClass[1].slotControllers[0]->turretClasses[1].turretBarrel));
}

TEST(BunkerTest, EmptyGarrisonLeavesTheSlotsAloneButTheLineFollows) {
    test::Battle b({30, 20, 0});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 1000, 0);
    b.Frames(3);
    // Both variants are still shown as they were built, while a manned bunker hides the ones it
    // does not use. Without soldiers the slots are not touched at all.
    for (auto& slot : bunker->turretCollectionClass[0].slotControllers)
        for (auto& variant : slot->turretClasses) EXPECT_TRUE(Shown(variant.turretBarrel));
    EXPECT_TRUE(bunker->bunkerLineController);
}

TEST(BunkerTest, RevivedBunkerHasItsHealthBackButNoGarrisonNorCollider) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 300, 2);
    b.Frame();
    bunker->DestroyBunker(false);
    b.Frame();
    EXPECT_FALSE(bunker->bunkerLineController);
    bunker->ReviveBunker();
    EXPECT_FALSE(bunker->isDestroyed);
    EXPECT_EQ(bunker->health, 300);
    EXPECT_TRUE(bunker->original->activeSelf());
    EXPECT_FALSE(bunker->destored->activeSelf());
    EXPECT_TRUE(bunker->bunkerLineController);
    // Revival restores the health, the intact model and the line, but the soldiers lost in the
    // fall stay gone and the collider stays off. Code that revives a bunker cannot count on
    // either.
    EXPECT_TRUE(bunker->soldierControllers.empty());
    EXPECT_FALSE(bunker->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(b.front->currentCount, 1);
}

TEST(BunkerTest, OutlineBlinksOnOffOnLongOffOnOff) {
    test::Battle b({500, 20, 500});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 300, 0);
    auto* outline = bunker->original->AddComponent<Outline>();
    outline->enabled(false);
    bunker->outlines.push_back(outline);
    b.Frame();
    bunker->HasMatch();
    // Sampled every 0.1 s: on 0.4, off 0.4, on 0.8, off 0.4, on 0.4, then off.
    std::string seen;
    // 28 samples of 6 frames cover 2.8 s, the whole pattern. Each sample is taken before its
    // frames run, so the first one shows that HasMatch lights the outline at once.
    for (int i = 0; i < 28; ++i) {
        seen += outline->enabled() ? '1' : '0';
        b.Frames(6);
    }
    EXPECT_EQ(seen, "1111000011111111000011110000");
}

// Asked for a rocket sound every frame for 2.5 s, a bunker plays it at 0, 1 and 2 s: three sounds
// heard through the pool, each a short blip that ends long before the next.
TEST(BunkerTest, RocketSoundAtMostOncePerSecond) {
    // A mixer of its own is made current for this test, so PlayingCount sees no sounds but the
    // ones started here. The outer mixer is put back only after the inner block has taken the
    // battle down.
    engine::Mixer mixer{16};
    engine::Mixer* outer = engine::Mixer::SwapCurrent(&mixer);
    {
        test::Battle b({500, 20, 500});
        engine::AudioFrameSystem audio;
        b.world.AddSystem(engine::AudioFrameSystem::kPhase, &audio);
        // A twentieth of a second is 3 frames, so the mixer is silent again long before the next
        // sound, 60 frames later.
        engine::AudioClip blip("rocket", std::vector<float>(engine::kAudioSampleRate / 20, 0.1f));
        {
            engine::CreationScope scope(b.world);
            engine::GameObject* sounds = b.world.CreateObject("Sounds");
            auto* controller = sounds->AddComponent<SoundController>();
            for (int i = 0; i < 4; ++i)
                controller->audioSources.emplace_back(b.world.CreateObject("Player", &sounds->transform())
                                                          ->AddComponent<engine::AudioSource>());
        }
        ASSERT_NE(GroundSoundManager::Instance.Get(), nullptr);
        GroundSoundManager::Instance->RocketShot = &blip;
        BunkerController* bunker = b.AddBunker({0, 0, 0}, 300, 0);
        b.Frame();
        int heard = 0;
        bool playing = false;
        // 150 frames are 2.5 s. A sound is counted when the mixer goes from silent to playing, so
        // one that lasts several frames counts once.
        for (int frame = 0; frame < 150; ++frame) {
            bunker->PlaySound();
            const bool now = mixer.PlayingCount() > 0;
            if (now && !playing) ++heard;
            playing = now;
            b.Frame();
        }
        EXPECT_EQ(heard, 3);
        // The audio system is declared after the battle and destroyed before it, so the world must
        // let go of it first.
        b.world.RemoveSystem(&audio);
    }
    engine::Mixer::SwapCurrent(outer);
}
