// The exact overlap tests and the broadphase behind trigger events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/Shapes.h"
#include "engine/physics/internal/BroadphaseGrid.h"

using namespace engine;

namespace {

// Yaw is the only turn, so boxes stay upright and their overlap is decided in the ground plane and
// by height.
WorldPose Pose(vec3 position, float yawDegrees = 0, vec3 scale = vec3(1)) {
    return {position, AngleAxis(yawDegrees, {0, 1, 0}), scale};
}

} // namespace

// Checks the exact overlap of shape pairs, where touching counts as overlapping: unit boxes with
// centres 1 apart overlap, and spheres of radius 1 do at distance 2.
TEST(ShapesTest, OverlapOfBoxesAndSpheres) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    const vec3 one(1);
    // In the "bounds only" row the turned boxes reach 0.707 each along x and z, so their bounds
    // overlap at 1.3. Along the diagonal, which is a face normal, the centres are 1.84 apart and
    // the boxes reach only 0.5 each, so they are separate. The sphere near the corner is 0.6 *
    // 1.414 = 0.85 away, more than its radius of 0.8.
    Case cases[] = {
        {"boxes apart", MakeBox(Pose({0, 0, 0}), {}, one), MakeBox(Pose({1.1f, 0, 0}), {}, one), false},
        {"boxes touching", MakeBox(Pose({0, 0, 0}), {}, one), MakeBox(Pose({1, 0, 0}), {}, one), true},
        {"turned boxes, bounds only", MakeBox(Pose({0, 0, 0}, 45), {}, one),
         MakeBox(Pose({1.3f, 0, 1.3f}, 45), {}, one), false},
        {"turned boxes, corner in", MakeBox(Pose({0, 0, 0}, 45), {}, one),
         MakeBox(Pose({1.15f, 0, 0}), {}, one), true},
        {"edge against edge", MakeBox(Pose({0, 0, 0}, 45), {}, one), MakeBox(Pose({1.5f, 0, 0}, 45), {}, one),
         false},
        {"scaled box reaches", MakeBox(Pose({0, 0, 0}, 0, {5, 1, 1}), {}, one),
         MakeBox(Pose({2.9f, 0, 0}), {}, one), true},
        {"centre offset", MakeBox(Pose({0, 0, 0}), {3, 0, 0}, one), MakeBox(Pose({3.5f, 0, 0}), {}, one),
         true},
        {"spheres apart", MakeSphere(Pose({0, 0, 0}), {}, 1), MakeSphere(Pose({2.01f, 0, 0}), {}, 1), false},
        {"spheres touching", MakeSphere(Pose({0, 0, 0}), {}, 1), MakeSphere(Pose({2, 0, 0}), {}, 1), true},
        {"sphere near a box corner", MakeBox(Pose({0, 0, 0}), {}, {2, 2, 2}),
         MakeSphere(Pose({1.6f, 1.6f, 0}), {}, 0.8f), false},
        {"sphere on a box face", MakeBox(Pose({0, 0, 0}), {}, {2, 2, 2}),
         MakeSphere(Pose({0, 1.7f, 0}), {}, 0.8f), true},
        {"sphere inside a box", MakeSphere(Pose({0, 0, 0}), {}, 0.1f),
         MakeBox(Pose({0, 0, 0}), {}, {9, 9, 9}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.what;
        // The result must not depend on the order of the arguments, which matters most for the
        // rows that mix a box and a sphere.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

namespace {

// Volumes as the grid sees them: bounds, and whether the volume reports.
struct Box {
    vec3 min, max;
    // Two volumes that both have this false never form a pair, however much they overlap.
    bool reports;
};
using Pairs = std::set<std::pair<uint32_t, uint32_t>>;

// Every pair by brute force: bounds overlapping on the ground plane (the grid leaves height to the
// exact test), at least one side reporting.
Pairs AllPairs(const std::vector<Box>& boxes, const std::vector<bool>& present) {
    Pairs want;
    for (uint32_t a = 0; a < boxes.size(); ++a)
        for (uint32_t b = a + 1; b < boxes.size(); ++b) {
            const Box &x = boxes[a], &y = boxes[b];
            // Absent volumes keep their place in the list, so an index stays a valid id.
            if (!present[a] || !present[b]) continue;
            // The comparisons are inclusive, so bounds that only share an edge are a pair.
            bool overlap =
                x.min.x <= y.max.x && y.min.x <= x.max.x && x.min.z <= y.max.z && y.min.z <= x.max.z;
            // b is greater than a, so each pair is stored once with the smaller id first, the form
            // EveryPairOf also produces.
            if (overlap && (x.reports || y.reports)) want.insert({a, b});
        }
    return want;
}

Pairs EveryPairOf(const BroadphaseGrid& grid) {
    Pairs got;
    std::vector<std::pair<uint32_t, uint32_t>> found(3); // too small on purpose: it must grow
    // Only the first n entries are results; the vector itself may be longer.
    const size_t n = grid.CollectAllPairs(found);
    for (size_t i = 0; i < n; ++i) {
        auto [a, b] = found[i];
        // Sorting the two ids makes (a, b) and (b, a) the same entry, so a pair reported in both
        // orders is caught as a repeat.
        EXPECT_TRUE(got.insert({std::min(a, b), std::max(a, b)}).second) << "pair twice";
    }
    return got;
}

} // namespace

// Fills a grid once and compares its full sweep with the brute-force pairs.
TEST(ShapesTest, TheGridFindsExactlyThePairsThatAllPairsWouldFind) {
    Random random(7);
    std::vector<Box> boxes;
    BroadphaseGrid grid;
    grid.SetCellSize(4);
    for (uint32_t i = 0; i < 600; ++i) {
        vec3 c(random.Range(-60.0f, 60.0f), random.Range(-3.0f, 3.0f), random.Range(-60.0f, 60.0f));
        vec3 h(random.Range(0.2f, 3.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 3.0f));
        // A half extent of 40 makes the volume 80 wide, or at least 20 cells of size 4 along each
        // side.
        if (i % 100 == 0) h = vec3(40, 1, 40); // a few volumes that cover many cells
        boxes.push_back({c - h, c + h, random.Value() < 0.3f});
        grid.Place(i, boxes[i].min, boxes[i].max, boxes[i].reports);
    }
    Pairs want = AllPairs(boxes, std::vector<bool>(boxes.size(), true));
    EXPECT_EQ(EveryPairOf(grid), want);
    // Two empty sets would be equal too, so the scene must yield a fair number of pairs.
    EXPECT_GT(want.size(), 100u);
}

// A battlefield of tens of thousands of units: past the size where the grid's walk fetches the
// volumes ahead of their test, the pairs are still exactly those a sweep along x finds.
TEST(ShapesTest, AFieldTooLargeForTheCacheFindsThePairsASweepFinds) {
    Random random(11);
    constexpr uint32_t kVolumes = 40000;
    std::vector<Box> boxes;
    boxes.reserve(kVolumes);
    BroadphaseGrid grid;
    grid.SetCellSize(8);
    for (uint32_t i = 0; i < kVolumes; ++i) {
        vec3 c(random.Range(-500.0f, 500.0f), 0, random.Range(-500.0f, 500.0f));
        vec3 h(random.Range(0.5f, 3.0f), 1, random.Range(0.5f, 3.0f));
        boxes.push_back({c - h, c + h, random.Value() < 0.5f});
        grid.Place(i, boxes[i].min, boxes[i].max, boxes[i].reports);
    }
    std::vector<uint32_t> byX(kVolumes);
    for (uint32_t i = 0; i < kVolumes; ++i) byX[i] = i;
    std::sort(byX.begin(), byX.end(),
              [&](uint32_t a, uint32_t b) { return boxes[a].min.x < boxes[b].min.x; });
    Pairs want;
    for (size_t p = 0; p < byX.size(); ++p)
        for (size_t q = p + 1; q < byX.size() && boxes[byX[q]].min.x <= boxes[byX[p]].max.x; ++q) {
            const Box &x = boxes[byX[p]], &y = boxes[byX[q]];
            if (x.min.z <= y.max.z && y.min.z <= x.max.z && (x.reports || y.reports))
                want.insert({std::min(byX[p], byX[q]), std::max(byX[p], byX[q])});
        }
    EXPECT_EQ(EveryPairOf(grid), want);
    EXPECT_GT(want.size(), 1000u);
}

TEST(ShapesTest, TheKeptGridFindsThePairsOfMovedVolumesAsAllPairsWould) {
    // Placed once, then a few volumes drive, grow or leave each round; the pairs of the still
    // volumes carry over and only the moved ones are asked, yet the pairs must equal a full sweep.
    Random random(19);
    std::vector<Box> items;
    std::vector<bool> present;
    // Multiples of 100 come out as wide slabs again when they are replaced later.
    auto randomItem = [&](int i) {
        vec3 c(random.Range(-60.0f, 60.0f), random.Range(-3.0f, 3.0f), random.Range(-60.0f, 60.0f));
        vec3 h(random.Range(0.2f, 3.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 3.0f));
        if (i % 100 == 0) h = vec3(40, 1, 40);
        return Box{c - h, c + h, random.Value() < 0.3f};
    };
    for (int i = 0; i < 600; ++i) {
        items.push_back(randomItem(i));
        present.push_back(true);
    }
    BroadphaseGrid kept;
    kept.SetCellSize(4);
    for (uint32_t i = 0; i < items.size(); ++i) kept.Place(i, items[i].min, items[i].max, items[i].reports);
    // The carried-over set starts from the brute-force answer; from here on it is only updated.
    Pairs pairs = AllPairs(items, present);
    for (int round = 0; round < 40; ++round) {
        std::vector<bool> moved(items.size(), false);
        for (int k = 0; k < 30; ++k) {
            // The same index can be drawn twice in a round. Its changes add up, and it is still
            // asked only once.
            uint32_t i = uint32_t(random.Range(0, int(items.size())));
            moved[i] = true;
            float roll = random.Value();
            if (roll < 0.6f) {
                vec3 d(random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f));
                items[i].min += d;
                items[i].max += d;
            } else if (roll < 0.8f) {
                // A replacement may also change whether the volume reports, so pairs can appear or
                // vanish for that reason alone.
                items[i] = randomItem(int(i));
            } else {
                present[i] = !present[i];
            }
            // Place is called again for ids already in the grid and must move them. Remove can be
            // called for an id that is already out, when an absent volume is drawn and not
            // switched back.
            if (present[i])
                kept.Place(i, items[i].min, items[i].max, items[i].reports);
            else
                kept.Remove(i);
        }
        // The pairs of moved volumes are taken afresh; the others carry over.
        for (auto it = pairs.begin(); it != pairs.end();)
            it = moved[it->first] || moved[it->second] ? pairs.erase(it) : std::next(it);
        for (uint32_t i = 0; i < items.size(); ++i) {
            if (!moved[i]) continue;
            // When i and j both moved, each gets its own visit, so the first callback tells the
            // grid which neighbours are also being asked and the pair must come from one side
            // only. A moved volume that is absent must yield nothing.
            kept.VisitNear(
                i, [&](uint32_t j) { return bool(moved[j]); },
                [&](uint32_t j) {
                    // Fails on a pair that was carried over as well, so the pairs of moved volumes
                    // have to be erased before this loop.
                    EXPECT_TRUE(pairs.insert({std::min(i, j), std::max(i, j)}).second) << "pair twice";
                });
        }
        // The first check covers the updated set, the second the grid's own full sweep. Both stop
        // the test at once, since later rounds build on this state.
        ASSERT_EQ(pairs, AllPairs(items, present)) << "round " << round;
        ASSERT_EQ(EveryPairOf(kept), pairs) << "round " << round;
    }
}
