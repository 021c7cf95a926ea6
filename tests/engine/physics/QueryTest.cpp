// Ray casts and closest points, as the airship's ground ray and the bombs' knock-back use them.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Checks ray casts, closest points and the layer matrix against boxes and a sphere whose faces can
// be worked out by hand. Box places a collider in the fixture's world, and the tests query Physics
// directly, mostly without running a frame. Colliders just added or disabled count at once, while
// a moved one is followed by a frame or by SyncTransforms before the next ray. Ray results are
// given looser tolerances than closest points.
struct QueryTest : ::testing::Test {
    World world;
    Physics physics{world};

    BoxCollider* Box(vec3 position, vec3 size, int layer = 0, bool trigger = false) {
        GameObject* o = world.CreateObject("box");
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        // Size is the full extent around the centre: a height of 2 at y = -1 puts the top at y =
        // 0.
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
};

void ExpectNear(vec3 a, vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(QueryTest, AGroundRayHitsTheNearestColliderWithPointNormalAndDistance) {
    BoxCollider* ground = Box({0, -1, 0}, {100, 2, 100});
    Box({0, -10, 0}, {100, 2, 100}); // a second floor below is hidden by the first
    // The direction has length 5, yet the distance comes out as 20: it is measured in world units,
    // not in multiples of the direction.
    auto hit = physics.Raycast({3, 20, 4}, {0, -5, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->distance, 20, 0.05f);
    ExpectNear(hit->point, {3, 0, 4}, 0.05f);
    ExpectNear(hit->normal, {0, 1, 0});
    EXPECT_FALSE(physics.Raycast({3, 20, 4}, {0, 1, 0}));
    // The ground is 20 away, so a ray of length 19 ends above it.
    EXPECT_FALSE(physics.Raycast({3, 20, 4}, {0, -1, 0}, 19.0f));
}

TEST_F(QueryTest, AnEndlessRayReachesFarAwayColliders) {
    Box({0, -3000, 0}, {10, 2, 10});
    auto hit = physics.Raycast({0, 0, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The top face lies at -3000 + 1 = -2999. The wider tolerance allows for rounding at this
    // range.
    EXPECT_NEAR(hit->distance, 2999, 0.5f);
}

TEST_F(QueryTest, RaysSeeOnlyTheLayersOfTheirMaskAndTriggersOnlyWhenAsked) {
    BoxCollider* trigger = Box({0, 5, 0}, {4, 1, 4}, 2, true);
    BoxCollider* roof = Box({0, 3, 0}, {4, 1, 4}, 1);
    BoxCollider* ground = Box({0, 0, 0}, {4, 1, 4}, 0);
    // From above, the ray meets the trigger's top at 5.5, the roof's at 3.5 and the ground's at
    // 0.5. Each filter below takes away the nearer ones, so the collider returned shows what was
    // skipped.
    vec3 from(0, 10, 0), down(0, -1, 0);
    EXPECT_EQ(physics.Raycast(from, down)->collider, trigger);
    EXPECT_EQ(physics.Raycast(from, down, kInfinity, kAllLayers, false)->collider, roof);
    EXPECT_EQ(physics.Raycast(from, down, kInfinity, 1u << 0)->collider, ground);
    // Layers 0 and 2 pass, so the roof on layer 1 is skipped and the trigger is again the nearest.
    EXPECT_EQ(physics.Raycast(from, down, kInfinity, (1u << 0) | (1u << 2))->collider, trigger);
    EXPECT_FALSE(physics.Raycast(from, down, kInfinity, 1u << 7));
}

TEST_F(QueryTest, RaysFollowCollidersMovedDisabledOrAddedSinceTheLastFrame) {
    BoxCollider* box = Box({0, 0, 0}, {2, 2, 2});
    vec3 from(10, 0, 0), left(-1, 0, 0);
    // The near face is at x = 1, so 10 - 1 = 9. No frame has run since the box was added.
    EXPECT_NEAR(physics.Raycast(from, left)->distance, 9, 0.05f);
    box->transform().SetPosition({5, 0, 0});
    world.RunFrame(1.0f / 60);
    EXPECT_NEAR(physics.Raycast(from, left)->distance, 4, 0.05f);
    box->transform().SetPosition({7, 0, 0});
    // Brings the move into the queries without a frame: the face is now at 8, which leaves 2.
    physics.SyncTransforms();
    EXPECT_NEAR(physics.Raycast(from, left)->distance, 2, 0.05f);
    box->enabled(false);
    EXPECT_FALSE(physics.Raycast(from, left));
    Box({-20, 0, 0}, {2, 2, 2});
    // The new box's face is at -19, and the disabled one at x = 7 no longer stands in the way.
    EXPECT_NEAR(physics.Raycast(from, left)->distance, 29, 0.05f);
}

TEST_F(QueryTest, BadRaysHitNothing) {
    // The box lies in the path of a leftward ray from x = 5, so the misses come from the bad
    // values and not from an empty world.
    Box({0, 0, 0}, {2, 2, 2});
    float nan = std::nanf("");
    EXPECT_FALSE(physics.Raycast({5, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(physics.Raycast({5, 0, 0}, {nan, 0, 0}));
    EXPECT_FALSE(physics.Raycast({nan, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(physics.Raycast({5, 0, 0}, {-1, 0, 0}, -1.0f));
}

TEST_F(QueryTest, ClosestPointIsOnTheSurfaceFromOutsideAndThePointItselfFromInside) {
    BoxCollider* box = Box({10, 0, 0}, {2, 4, 2});
    box->transform().SetEulerAngles({0, 90, 0});
    // Turned and scaled, the box reaches 2 from its centre along world z but 1 along world x,
    // which gives the -2 and the 11 in the cases.
    box->transform().SetLocalScale({2, 1, 1}); // local x (world -z after the turn) is 4 m long
    GameObject* ball = world.CreateObject("ball");
    ball->transform().SetPosition({0, 5, 0});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1;
    // The offset lifts the centre to y = 5 + 1 = 6, so the top of the sphere is at 7 and the point
    // at 6.5 is inside.
    sphere->center = {0, 1, 0};
    struct Case {
        Collider* collider;
        vec3 point, expected;
    };
    Case cases[] = {
        {box, {10, 10, 0}, {10, 2, 0}},      // above: onto the top face
        {box, {10, 0, -10}, {10, 0, -2}},    // along the stretched axis
        {box, {20, 0, 0}, {11, 0, 0}},       // the unstretched side
        {box, {10.5f, 1, 1}, {10.5f, 1, 1}}, // inside: the point itself
        {sphere, {0, 16, 0}, {0, 7, 0}},     {sphere, {0, 6.5f, 0}, {0, 6.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z);
        ExpectNear(Physics::ClosestPoint(*c.collider, c.point), c.expected);
    }
}

TEST_F(QueryTest, TheLayerMatrixIsSymmetricAndIgnoresLayersOutOfRange) {
    EXPECT_TRUE(physics.GetLayerCollision(5, 9));
    physics.SetLayerCollision(5, 9, false);
    // Set as (5, 9) and read as (9, 5): the order of the layers must not matter, and layer 5 still
    // meets itself.
    EXPECT_FALSE(physics.GetLayerCollision(9, 5));
    EXPECT_TRUE(physics.GetLayerCollision(5, 5));
    physics.SetLayerCollision(-1, 40, false);
    EXPECT_FALSE(physics.GetLayerCollision(-1, 3));
    // The call with layers -1 and 40 must not have changed a valid pair.
    EXPECT_TRUE(physics.GetLayerCollision(31, 0));
}

TEST_F(QueryTest, ARayFromInsideAVolumeGoesOnToTheNextOne) {
    // A shot fired from inside its own ship's hull reaches the target beyond.
    Box({0, 0, 0}, {4, 4, 4});
    BoxCollider* target = Box({0, 0, 10}, {2, 2, 2});
    // The ray starts in the middle of the hull, which reaches to z = 2. Neither the start nor the
    // way out counts as a hit, so the first one is the target's near face at z = 9.
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, target);
    EXPECT_NEAR(hit->distance, 9, 0.05f);
}
