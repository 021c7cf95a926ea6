// Segment casts, as colliding particles use them: the exact entry of a segment into boxes and
// spheres, the grid that picks the volumes to test, and the physics query on top of both.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/internal/SegmentGrid.h"

using namespace engine;

namespace {

// Builds a pose turned about the vertical axis only, so a box made from it keeps level top and
// bottom faces. The scale defaults to one on each axis.
WorldPose Pose(vec3 position, float yawDegrees = 0, vec3 scale = vec3(1)) {
    return {position, AngleAxis(yawDegrees, {0, 1, 0}), scale};
}

// The earliest entry by testing every item: what the grid must agree with.
std::optional<SegmentHit> AllItems(const std::vector<SegmentItem>& items, vec3 from, vec3 motion,
                                   uint32_t mask) {
    // Stays empty until a volume is entered, so an empty result means a miss.
    std::optional<SegmentHit> best;
    for (const SegmentItem& item : items) {
        float f;
        vec3 n;
        // The layer check comes first, so masked-out items never reach the exact test. An item
        // whose layerBit is 0 fails it for any mask. f and n start uninitialised and are read only
        // after SegmentEnters returned true.
        if (!(item.layerBit & mask) || !SegmentEnters(item.shape, from, motion, f, n)) continue;
        // The strict comparison keeps the earlier item on a tie. The grid test compares fractions
        // and not slots, so the choice between equals does not matter there.
        if (!best || f < best->fraction) best = SegmentHit{item.slot, f, n};
    }
    return best;
}

} // namespace

// Runs each row of a table through SegmentEnters. Fractions are shares of the motion: the 2-wide
// box has its face at x = -1, so a start at -3 moving 4 meets it after 2 units, at 2 / 4 = 0.5.
TEST(SegmentTest, EntryIntoBoxesAndSpheres) {
    struct Case {
        const char* what;
        WorldShape shape;
        vec3 from, motion;
        bool hit;
        float fraction; // when it hits
        // A zero vector means the row does not check the direction. The turned box uses this, as
        // its corner belongs to two faces.
        vec3 normal;
    };
    const WorldShape box = MakeBox(Pose({0, 0, 0}), {}, {2, 2, 2});
    const WorldShape turned = MakeBox(Pose({0, 0, 0}, 45), {}, {2, 2, 2});
    const WorldShape ball = MakeSphere(Pose({0, 0, 0}), {}, 1);
    const float corner = std::sqrt(2.0f); // the turned box's corner on the x axis
    // The rows fix the edge rules: ending on a face is a hit at 1, starting on a surface is a hit
    // at 0 only when heading in, and starting inside is a miss. The scaled box is 4 wide around x
    // = 10, so its face is at 8 and a motion of 10 enters at 0.8. The turned box's corner is met
    // at (3 - 1.414) / 3, about 0.53, and a line at z = 1.5 passes it.
    Case cases[] = {
        {"box, head on", box, {-3, 0, 0}, {4, 0, 0}, true, 0.5f, {-1, 0, 0}},
        {"box, falls short", box, {-3, 0, 0}, {1.9f, 0, 0}, false, 0, {}},
        {"box, ends on the face", box, {-3, 0, 0}, {2, 0, 0}, true, 1, {-1, 0, 0}},
        {"box, from above", box, {0.5f, 5, 0.5f}, {0, -8, 0}, true, 0.5f, {0, 1, 0}},
        {"box, passes beside", box, {-3, 1.01f, 0}, {6, 0, 0}, false, 0, {}},
        {"box, grazes a face", box, {-3, 1, 0}, {6, 0, 0}, true, 2 / 6.0f, {-1, 0, 0}},
        {"box, grazes an edge", box, {-3, 1, 1}, {6, 0, 0}, true, 2 / 6.0f, {-1, 0, 0}},
        {"box, diagonal through a corner", box, {-2, -2, 0}, {2, 2, 0}, true, 0.5f, {-1, 0, 0}},
        {"box, starts inside", box, {0, 0, 0}, {5, 0, 0}, false, 0, {}},
        {"box, starts on a face heading in", box, {-1, 0, 0}, {1, 0, 0}, true, 0, {-1, 0, 0}},
        {"box, starts on a face heading out", box, {-1, 0, 0}, {-1, 0, 0}, false, 0, {}},
        {"box, starts on a face sliding along it", box, {-1, 0, 0}, {0, 0.5f, 0}, false, 0, {}},
        {"box, no motion", box, {-3, 0, 0}, {0, 0, 0}, false, 0, {}},
        {"box, parallel outside", box, {-3, 2, 0}, {0, 0, 6}, false, 0, {}},
        {"box, behind the start", box, {3, 0, 0}, {2, 0, 0}, false, 0, {}},
        {"turned box, reaches the corner", turned, {-3, 0, 0}, {3, 0, 0}, true, (3 - corner) / 3, {}},
        {"turned box, misses past the corner", turned, {-3, 0, 1.5f}, {6, 0, 0}, false, 0, {}},
        {"scaled box",
         MakeBox(Pose({10, 0, 0}, 0, {4, 1, 1}), {}, {1, 1, 1}),
         {0, 0, 0},
         {10, 0, 0},
         true,
         0.8f,
         {-1, 0, 0}},
        {"sphere, head on", ball, {-3, 0, 0}, {4, 0, 0}, true, 0.5f, {-1, 0, 0}},
        {"sphere, grazes", ball, {-3, 1, 0}, {6, 0, 0}, true, 0.5f, {0, 1, 0}},
        {"sphere, passes beside", ball, {-3, 1.01f, 0}, {6, 0, 0}, false, 0, {}},
        {"sphere, starts inside", ball, {0.2f, 0, 0}, {5, 0, 0}, false, 0, {}},
        {"sphere, starts on it heading in", ball, {0, 0, -1}, {0, 0, 1}, true, 0, {0, 0, -1}},
        {"sphere, starts on it heading out", ball, {0, 0, -1}, {0, 0, -1}, false, 0, {}},
        {"sphere, heading away", ball, {3, 0, 0}, {4, 0, 0}, false, 0, {}},
        {"sphere, falls short", ball, {-3, 0, 0}, {1.5f, 0, 0}, false, 0, {}},
    };
    for (const Case& c : cases) {
        // No row expects -1 or a zero normal, so a hit that left its outputs unwritten fails the
        // checks below.
        float fraction = -1;
        vec3 normal(0);
        // A wrong hit or miss ends the test, because the outputs have no meaning then; the later
        // checks let the remaining rows run.
        ASSERT_EQ(SegmentEnters(c.shape, c.from, c.motion, fraction, normal), c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_NEAR(fraction, c.fraction, 1e-4f) << c.what;
        EXPECT_NEAR(glm::length(normal), 1, 1e-4f) << c.what;
        if (glm::length(c.normal) > 0) {
            EXPECT_GT(glm::dot(normal, c.normal), 0.999f) << c.what;
        }
        // Zero is allowed because a grazed sphere has its normal at a right angle to the motion.
        EXPECT_LE(glm::dot(normal, c.motion), 0) << c.what << ": the normal faces the segment";
    }
}

// Keeps the same volumes in a plain list and in the grid, then compares the first entry each finds
// along random segments.
TEST(SegmentTest, TheGridFindsTheSameFirstEntryAsTestingEveryVolume) {
    Random random(11);
    std::vector<SegmentItem> items;
    SegmentGrid grid;
    // The slot doubles as the index into items, so slots must be added from 0 upwards without
    // gaps.
    auto add = [&](uint32_t slot) {
        vec3 c(random.Range(-80.0f, 80.0f), random.Range(0.0f, 10.0f), random.Range(-80.0f, 80.0f));
        float size = random.Range(0.3f, 6.0f);
        WorldShape s = slot % 3 == 0
                           ? MakeSphere(Pose(c), {}, size * 0.5f)
                           : MakeBox(Pose(c, random.Range(0.0f, 90.0f)), {}, {size, 2, size * 0.7f});
        // Replaces the shape for slots 0, 97 and so on up to 776, so each slab is already in the
        // grid when Build runs.
        if (slot % 97 == 0) s = MakeBox(Pose(c), {}, {120, 0.5f, 120}); // a slab over many cells
        SegmentItem item{s, 1u << (slot % 4), slot};
        items.push_back(item);
        grid.Add(item);
    };
    for (uint32_t slot = 0; slot < 800; ++slot) add(slot);
    grid.Build(8);
    // Volumes that join after the grid was built, and some that leave.
    for (uint32_t slot = 800; slot < 850; ++slot) add(slot);
    // Runs from slot 5 to 845, so it removes volumes present at the build as well as 805 and 845,
    // which joined later.
    for (uint32_t slot = 5; slot < 850; slot += 40) {
        grid.Forget(slot);
        // Clearing the bit hides the item from AllItems. Erasing it would shift the later items
        // away from their slots.
        items[slot].layerBit = 0;
    }

    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        vec3 from(random.Range(-90.0f, 90.0f), random.Range(-2.0f, 12.0f), random.Range(-90.0f, 90.0f));
        // Mostly a frame's flight, now and then a long shot across many cells.
        float reach = i % 10 == 0 ? random.Range(20.0f, 150.0f) : random.Range(0.1f, 4.0f);
        vec3 dir(random.Range(-1.0f, 1.0f), random.Range(-0.5f, 0.5f), random.Range(-1.0f, 1.0f));
        // Each multiple of 50 is also a multiple of 10, so these segments are long ones.
        if (i % 50 == 0) dir.x = 0; // straight along a column
        vec3 motion = glm::normalize(dir) * reach;
        // 0x5 has bits 0 and 2 set; with layers given by slot % 4, it selects the even slots.
        uint32_t mask = i % 7 == 0 ? 0x5u : kAllLayers;
        std::optional<SegmentHit> expected = AllItems(items, from, motion, mask);
        SegmentHit got;
        ASSERT_EQ(grid.First(from, motion, mask, got), expected.has_value()) << "segment " << i;
        if (!expected) continue;
        ++hits;
        EXPECT_NEAR(got.fraction, expected->fraction, 1e-6f) << "segment " << i;
    }
    EXPECT_GT(hits, 200); // the scene is dense enough to mean something
}

// Fires the same stretch as a segment and as a ray through one random scene and compares the
// results, tolerating a few disagreements.
TEST(SegmentTest, ASegmentCastSeesSolidCollidersOfItsMaskAndAgreesWithARay) {
    World world;
    Physics physics(world);
    Random random(3);
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("wall");
        o->SetLayer(i % 3);
        o->transform().SetPosition(
            {random.Range(-60.0f, 60.0f), random.Range(0.0f, 8.0f), random.Range(-60.0f, 60.0f)});
        o->transform().SetEulerAngles({0, random.Range(0.0f, 90.0f), 0});
        if (i % 4 == 0) {
            o->AddComponent<SphereCollider>()->radius = random.Range(0.5f, 3.0f);
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {random.Range(1.0f, 6.0f), random.Range(1.0f, 6.0f), random.Range(1.0f, 6.0f)};
            // Numbers ending in 1 are never multiples of 4, so each of them is a box: 30 of the
            // 300 colliders become triggers.
            box->isTrigger = i % 10 == 1;
        }
    }
    // The frame runs after the walls are placed and before the first cast, as moved transforms
    // count from the next frame.
    world.RunFrame(1.0f / 60);
    int hits = 0, compared = 0, disagreed = 0;
    for (int i = 0; i < 2000; ++i) {
        vec3 from(random.Range(-70.0f, 70.0f), random.Range(0.0f, 8.0f), random.Range(-70.0f, 70.0f));
        vec3 motion = glm::normalize(vec3(random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f),
                                          random.Range(-1.0f, 1.0f))) *
                      random.Range(0.5f, 12.0f);
        // 0x6 accepts layers 1 and 2 and leaves out layer 0, which a third of the walls are on.
        uint32_t mask = i % 2 ? kAllLayers : 0x6u;
        auto seg = physics.SegmentCast(from, motion, mask);
        // The motion's length is the ray's limit, so both queries cover the same stretch.
        auto ray = physics.Raycast(from, motion, glm::length(motion), mask, false);
        if (seg) {
            ++hits;
            EXPECT_FALSE(seg->collider->isTrigger);
            EXPECT_TRUE((mask >> seg->collider->layer()) & 1u);
        }
        // Bullet's rays are close to exact but not quite: they may disagree on a near miss only.
        if (seg.has_value() != ray.has_value()) {
            ++disagreed;
            // Exactly one of the two has a value here, so the dereference is valid.
            const RaycastHit& one = seg ? *seg : *ray;
            vec3 surface = one.collider->ClosestPoint(one.point);
            EXPECT_LT(glm::length(surface - one.point), 0.06f) << "segment " << i;
            continue;
        }
        // Both agree by now, so an empty segment result means that both missed.
        if (!seg) continue;
        ++compared;
        EXPECT_NEAR(seg->distance, ray->distance, 0.05f) << "segment " << i;
    }
    // These counts keep the test from passing on a scene where almost nothing is hit, and hold
    // disagreements below 1% of the 2000 casts.
    EXPECT_GT(hits, 100);
    EXPECT_GT(compared, 100);
    EXPECT_LT(disagreed, 20);
}

TEST(SegmentTest, ASegmentCastFollowsCollidersMovedAddedOrRemovedWithinAFrame) {
    World world;
    Physics physics(world);
    // Returns the collider, so that a hit can be compared with it by pointer.
    auto wall = [&](vec3 at) {
        GameObject* o = world.CreateObject("wall");
        o->transform().SetPosition(at);
        return o->AddComponent<BoxCollider>();
    };
    BoxCollider* near = wall({0, 0, 5});
    world.RunFrame(1.0f / 60);
    const vec3 from(0, 0, 0), motion(0, 0, 20);
    EXPECT_EQ(physics.SegmentCast(from, motion)->collider, near);
    // One that joins in the middle of a frame (a bunker's blast zone, a dropped crate) is hit at once.
    BoxCollider* nearer = wall({0, 0, 2});
    EXPECT_EQ(physics.SegmentCast(from, motion)->collider, nearer);
    // No frame or sync follows, so switching the object off must take effect at once for the
    // farther wall to be hit again.
    nearer->gameObject().SetActive(false);
    EXPECT_EQ(physics.SegmentCast(from, motion)->collider, near);
    // Moved objects count from the next frame, or at once after SyncTransforms.
    near->transform().SetPosition({0, 0, 50});
    physics.SyncTransforms();
    EXPECT_FALSE(physics.SegmentCast(from, motion));
    near->transform().SetPosition({0, 0, 8});
    world.RunFrame(1.0f / 60);
    auto hit = physics.SegmentCast(from, motion);
    ASSERT_TRUE(hit);
    // The default box reaches half a unit from its centre, so the wall at 8 is met at 7.5. The
    // distance is in world units, not a fraction.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    // A motion of zero or infinite length has to give no hit, even with a wall straight ahead.
    EXPECT_FALSE(physics.SegmentCast(from, {0, 0, 0}));
    EXPECT_FALSE(physics.SegmentCast(from, {0, 0, kInfinity}));
}
