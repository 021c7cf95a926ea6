// Rigid bodies: gravity, impulses (a bomb knocking a wreck away), kinematic bodies and landing.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

struct RigidbodyTest : ::testing::Test {
    World world;
    Physics physics{world};

    Rigidbody* Body(vec3 position, float mass = 1) {
        GameObject* o = world.CreateObject("body");
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>();
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(0.02f);
    }
};

} // namespace

TEST_F(RigidbodyTest, AnImpulseDividesByMassAndAVelocityChangeDoesNot) {
    Rigidbody* heavy = Body({0, 0, 0}, 2);
    Rigidbody* kicked = Body({10, 0, 0}, 2);
    heavy->useGravity = false;
    kicked->useGravity = false;
    heavy->AddForce({10, 5, 0}, ForceMode::Impulse);
    kicked->AddForce({10, 5, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(heavy->velocity(), vec3(5, 2.5f, 0));
    EXPECT_EQ(kicked->velocity(), vec3(10, 5, 0));
    Steps(50); // one second
    EXPECT_NEAR(heavy->transform().position().x, 5, 0.01f);
    EXPECT_NEAR(heavy->transform().position().y, 2.5f, 0.01f);
    EXPECT_NEAR(kicked->transform().position().x, 20, 0.01f);
}

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseItAndNeverKinematicOnes) {
    Rigidbody* falling = Body({0, 100, 0});
    Rigidbody* floating = Body({10, 100, 0});
    floating->useGravity = false;
    Rigidbody* hanging = Body({20, 100, 0});
    hanging->isKinematic = true;
    Steps(50);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(falling->transform().position().y, 100 - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->transform().position().y, 100);
    EXPECT_EQ(hanging->transform().position().y, 100);

    // The hangar's load: made non-kinematic and kicked down, it falls from where it hung.
    hanging->isKinematic = false;
    hanging->velocity(hanging->velocity() + vec3(0, -2, 0));
    Steps(1);
    EXPECT_LT(hanging->velocity().y, -2.0f);
    EXPECT_LT(hanging->transform().position().y, 100);
}

TEST_F(RigidbodyTest, ABodyLandsOnASolidGroundAndATriggerBodyFallsThrough) {
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider>()->size = {50, 2, 50};
    Rigidbody* crate = Body({0, 3, 0});
    Rigidbody* bomb = Body({5, 3, 0});
    bomb->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.1f);
    EXPECT_LT(bomb->transform().position().y, -20);
}

TEST_F(RigidbodyTest, MovingABodysTransformTeleportsIt) {
    Rigidbody* ship = Body({0, 10, 0});
    ship->useGravity = false;
    ship->velocity({1, 0, 0});
    Steps(10);
    ship->transform().SetPosition({100, 10, 0});
    Steps(10);
    EXPECT_NEAR(ship->transform().position().x, 100.2f, 0.01f);
}

TEST_F(RigidbodyTest, ABadVelocityOrForceIsIgnored) {
    Rigidbody* rb = Body({0, 0, 0});
    rb->velocity({1, 2, 3});
    rb->velocity({std::nanf(""), 0, 0});
    rb->AddForce({INFINITY, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), vec3(1, 2, 3));
}

TEST_F(RigidbodyTest, GroundMovedWhileFarFromEveryBodyIsWhereItShouldBeWhenABodyComes) {
    // Scenery far from any falling wreck is brought into the simulation only when one comes near:
    // it must be met where it is by then, and not where it was once seen.
    GameObject* ground = world.CreateObject("ground");
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider>()->size = {10, 2, 10};
    GameObject* platform = world.CreateObject("platform");
    platform->transform().SetPosition({300, -1, 0});
    platform->AddComponent<BoxCollider>()->size = {10, 2, 10};
    Rigidbody* crate = Body({0, 3, 0});
    Steps(60);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.1f); // resting on the ground
    ground->transform().SetPosition({600, -1, 0});            // the ground leaves from under the crate
    platform->transform().SetPosition({0, -21, 0});           // and a platform takes its place further down
    Steps(200);
    EXPECT_NEAR(crate->transform().position().y, -19.5f, 0.1f);
    // A ray sees both where they are now, though no body was ever near the ground's new place.
    EXPECT_NEAR(physics.Raycast({600, 10, 0}, {0, -1, 0})->distance, 10, 0.05f);
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 25.0f));
}

TEST_F(RigidbodyTest, AFrozenBodyKeepsItsHeightAndTurnsNotEvenWhenHitBySomethingMoving) {
    Rigidbody* ship = Body({0, 20, 0});
    ship->freezeRotation = true;
    ship->freezePositionY = true;           // gravity on: it must still hold its height
    Rigidbody* rock = Body({-3, 20.6f, 0}); // off centre, so a free body would spin and climb
    rock->useGravity = false;
    rock->velocity({20, 0, 0});
    Steps(50);
    EXPECT_NEAR(ship->transform().position().y, 20, 1e-3f);
    EXPECT_NEAR(std::fabs(glm::dot(ship->transform().rotation(), QuatIdentity())), 1.0f, 1e-4f);
    EXPECT_GT(ship->transform().position().x, 0.01f) << "still pushed along the ground plane";
}
