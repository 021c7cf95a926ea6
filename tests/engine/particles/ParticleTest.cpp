// Emitters: bursts, lifetimes, hiding, and particles that strike colliders (the game's shots).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Runs particle emitters in a world with physics and checks how many particles live, where they
// fly and what they strike. ParticleTest builds the walls and the shots, and HitLog sits on a shot
// to record the objects its particles hit and, if asked, to hide the shot from inside that
// callback. Emitters are set up within a CreationScope: their fields have to be set before it
// closes, because an emitter that plays on awake fires its burst then. After that the tests step
// frames and compare.
struct HitLog : Component {
    std::vector<GameObject*> hits;
    bool hideOnHit = false;
    void OnParticleHit(GameObject& other) override {
        hits.push_back(&other);
        // This switches off the very object whose hit is being reported, while other particles of
        // its burst may still be in flight.
        if (hideOnHit) gameObject().SetActive(false);
    }
};

// Physics and the particle simulation attach to the world, so it is declared before them and
// destroyed after them.
struct ParticleTest : ::testing::Test {
    World world;
    Physics physics{world};
    ParticleSimulation particles{world};

    GameObject* Wall(vec3 position, int layer = 0, bool trigger = false) {
        GameObject* o = world.CreateObject("wall");
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        // The box is centred on the position, so a wall at z = 20 has its near face at 19.75.
        box->size = {4, 4, 0.5f};
        box->isTrigger = trigger;
        return o;
    }
    // A shot: one fast colliding particle flying along +z, like a pooled bullet.
    ParticleSystem* Shot(HitLog*& log, int burst = 1) {
        GameObject* o = world.CreateObject("shot");
        log = o->AddComponent<HitLog>();
        // The scope ends as the function returns, after the fields below are set. The caller
        // therefore gets a shot whose burst is already in the air before any frame has run.
        CreationScope scope(world);
        auto* ps = o->AddComponent<ParticleSystem>();
        // At 60 frames a second this is about 1.67 units a frame, more than three times a wall's
        // thickness of 0.5. Testing just the end points of a step could miss the wall.
        ps->startSpeed = 100;
        ps->burstCount = burst;
        ps->startLifetime = 2;
        ps->duration = 0.1f;
        ps->collision = true;
        ps->sendCollisionMessages = true;
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(1.0f / 60);
    }
};

} // namespace

TEST_F(ParticleTest, AShotThatStrikesAWallReportsOnceAndDies) {
    GameObject* wall = Wall({0, 0, 20});
    HitLog* log;
    ParticleSystem* shot = Shot(log);
    EXPECT_EQ(shot->particleCount(), 1);
    // The wall is reached after about 0.2 s, or 12 frames; the rest would bring out a second
    // report.
    Frames(30);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0], wall);
    EXPECT_EQ(shot->particleCount(), 0);
    EXPECT_FALSE(shot->isPlaying());
}

TEST_F(ParticleTest, ShotsPassThroughTriggersAndLayersOutsideTheirMask) {
    Wall({0, 0, 10}, 0, true);
    Wall({0, 0, 20}, 3);
    GameObject* far = Wall({0, 0, 40}, 4);
    HitLog* log;
    ParticleSystem* shot = Shot(log);
    // The mask has one bit per layer, so this admits layer 4 alone. It can be set after the burst
    // because nothing has moved yet.
    shot->collidesWith = 1 << 4;
    Frames(40);
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0], far);
}

TEST_F(ParticleTest, EveryParticleOfABurstReportsItsOwnHit) {
    Wall({0, 0, 20});
    HitLog* log;
    Shot(log, 5);
    Frames(30);
    EXPECT_EQ(log->hits.size(), 5u);
}

TEST_F(ParticleTest, AHandlerThatHidesTheShotStopsTheRestOfItsParticles) {
    Wall({0, 0, 20});
    HitLog* log;
    ParticleSystem* shot = Shot(log, 5);
    // Set after the burst but before the first frame, so it is in force for the first hit. That
    // hit hides the shot, and the other four particles must go without a report.
    log->hideOnHit = true;
    Frames(30);
    EXPECT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(shot->particleCount(), 0);
    // Shown again, a pooled shot fires afresh.
    shot->gameObject().SetActive(true);
    EXPECT_EQ(shot->particleCount(), 5);
}

TEST_F(ParticleTest, AnEffectBurstsLivesItsLifetimeAndFalls) {
    GameObject* o = world.CreateObject("explosion");
    o->transform().SetPosition({0, 10, 0});
    ParticleSystem* ps;
    {
        CreationScope scope(world);
        ps = o->AddComponent<ParticleSystem>();
        ps->burstCount = 30;
        ps->spread = 180;
        ps->startSpeed = 2;
        // The 15 frames below are half of this lifetime, so the whole burst is there to be
        // measured; 20 more make 0.58 s and outlast it.
        ps->startLifetime = 0.5f;
        ps->duration = 0.2f;
        ps->gravityModifier = 1;
        ps->startColor = Color(1, 0.5f, 0, 1);
    }
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->particleCount(), 30);
    EXPECT_EQ(ps->particles()[0].color, Color(1, 0.5f, 0, 1));
    Frames(15);
    float meanY = 0;
    for (const Particle& p : ps->particles()) meanY += p.position.y / ps->particleCount();
    // With gravity near 9.81 the fall is 0.5 * 9.81 * 0.25 * 0.25, about 0.31. Averaging thirty
    // particles evens out their own velocities, and the limit of 0.2 leaves room for the rest.
    EXPECT_LT(meanY, 10 - 0.2f); // a quarter second of falling
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, AStreamEmitsAtItsRateAndLoopsUntilStopped) {
    GameObject* o = world.CreateObject("smoke");
    ParticleSystem* ps;
    {
        CreationScope scope(world);
        ps = o->AddComponent<ParticleSystem>();
        // With no burst, the count comes from the rate alone.
        ps->burstCount = 0;
        ps->rateOverTime = 30;
        ps->looping = true;
        ps->duration = 0.5f;
        // Longer than the two seconds the test runs, so no particle dies and the count equals what
        // was emitted.
        ps->startLifetime = 10;
    }
    Frames(60);
    // 30 a second for one second. Without looping, emission would end after 0.5 s with about 15.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    Frames(60);
    // Stop ends emission but leaves the living particles, and the emitter no longer counts as
    // playing. Clear is what removes them, and Emit works on a stopped emitter too.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_FALSE(ps->isPlaying());
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, EmissionStopsAtTheReservedCapacity) {
    GameObject* o = world.CreateObject("confetti");
    ParticleSystem* ps;
    {
        CreationScope scope(world);
        ps = o->AddComponent<ParticleSystem>();
        ps->maxParticles = 10;
        ps->burstCount = 50;
    }
    // The burst of 50 is cut to the limit of 10, not refused as a whole.
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_GE(ps->particles().capacity(), 10u);
}

// An emitter with nothing in flight is left alone by the frame; each way of giving it work again
// must bring it back, or its particles would hang in the air.
TEST_F(ParticleTest, ARestingEmitterFliesAgainWhicheverWayItGetsParticles) {
    struct Case {
        const char* how;
        std::function<void(ParticleSystem&)> wake;
    };
    const std::vector<Case> cases = {
        {"played", [](ParticleSystem& ps) { ps.Play(); }},
        {"emitted into", [](ParticleSystem& ps) { ps.Emit(2); }},
        {"shown again",
         [](ParticleSystem& ps) {
             ps.gameObject().SetActive(false);
             ps.gameObject().SetActive(true); // plays on awake
         }},
        {"emitted into while hidden",
         [](ParticleSystem& ps) {
             // The particles are added while the component is off, so enabling it has to notice
             // that there is work waiting.
             ps.enabled(false);
             ps.Emit(2);
             ps.enabled(true);
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own emitter and destroys it at the end, so no state passes from one
        // way of waking to the next.
        GameObject* o = world.CreateObject("flash");
        ParticleSystem* ps;
        {
            CreationScope scope(world);
            ps = o->AddComponent<ParticleSystem>();
            ps->startSpeed = 6;
            ps->startLifetime = 0.25f;
            ps->duration = 0.1f;
        }
        Frames(30); // the first burst has lived and gone
        ASSERT_EQ(ps->particleCount(), 0) << c.how;
        ASSERT_FALSE(ps->isPlaying()) << c.how;
        c.wake(*ps);
        ASSERT_GT(ps->particleCount(), 0) << c.how;
        // At speed 6 a particle covers 0.1 in one frame, so a single frame is enough to tell
        // flying from hanging still.
        float z = ps->particles()[0].position.z;
        Frames(1);
        ASSERT_GT(ps->particleCount(), 0) << c.how;
        EXPECT_GT(ps->particles()[0].position.z, z) << c.how; // flying
        Frames(30);
        EXPECT_EQ(ps->particleCount(), 0) << c.how; // and gone at the end of its life
        EXPECT_FALSE(ps->isPlaying()) << c.how;
        world.DestroyImmediate(o);
    }
}

// A playing emitter cleared after its emission ended stops playing at the next frame, as one whose
// last particle died.
TEST_F(ParticleTest, ClearingTheLastParticlesEndsThePlayNextFrame) {
    GameObject* o = world.CreateObject("smoke");
    ParticleSystem* ps;
    {
        CreationScope scope(world);
        ps = o->AddComponent<ParticleSystem>();
        ps->startLifetime = 5;
        // Three frames of emission, against five seconds of life for the particle.
        ps->duration = 0.05f;
    }
    Frames(5); // emission over, its particle still flying
    ASSERT_FALSE(ps->isEmitting());
    ASSERT_TRUE(ps->isPlaying());
    ps->Clear();
    // Clear empties the list but leaves the playing state alone; the next frame settles it. That
    // frame must therefore still visit an emitter without particles.
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_FALSE(ps->isPlaying());
}

// A hit that plays an effect resting since the start of the level: the effect flies.
TEST_F(ParticleTest, AnEffectPlayedByAHitFlies) {
    GameObject* wall = Wall({0, 0, 20});
    GameObject* puffObject = world.CreateObject("puff");
    ParticleSystem* puff;
    {
        CreationScope scope(world);
        puff = puffObject->AddComponent<ParticleSystem>();
        // Leaves the effect at rest from the start, so the hit is the first thing to give it
        // particles.
        puff->playOnAwake = false;
        puff->startLifetime = 1;
    }
    struct PlayOnHit : Component {
        ParticleSystem* effect = nullptr;
        // Play is called from a hit callback in the middle of a frame, not between frames as in
        // the cases above.
        void OnParticleHit(GameObject&) override { effect->Play(); }
    };
    HitLog* log = nullptr;
    ParticleSystem* shot = Shot(log);
    shot->gameObject().AddComponent<PlayOnHit>()->effect = puff;
    // The hit comes at about 0.2 s, so at 0.5 s the effect has used some 0.3 s of its one second
    // and its particle is still alive.
    Frames(30);
    ASSERT_EQ(log->hits, std::vector<GameObject*>{wall});
    ASSERT_EQ(puff->particleCount(), 1);
    float z = puff->particles()[0].position.z;
    Frames(2);
    EXPECT_GT(puff->particles()[0].position.z, z);
}
