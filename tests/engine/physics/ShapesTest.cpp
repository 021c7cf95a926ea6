// The exact overlap tests and the broadphase behind trigger events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/Shapes.h"

using namespace engine;

namespace {

WorldPose Pose(vec3 position, float yawDegrees = 0, vec3 scale = vec3(1)) {
    return {position, AngleAxis(yawDegrees, {0, 1, 0}), scale};
}

}  // namespace

TEST(ShapesTest, OverlapOfBoxesAndSpheres) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    const vec3 one(1);
    Case cases[] = {
        {"boxes apart", MakeBox(Pose({0, 0, 0}), {}, one), MakeBox(Pose({1.1f, 0, 0}), {}, one), false},
        {"boxes touching", MakeBox(Pose({0, 0, 0}), {}, one), MakeBox(Pose({1, 0, 0}), {}, one), true},
        {"turned boxes, bounds only", MakeBox(Pose({0, 0, 0}, 45), {}, one), MakeBox(Pose({1.3f, 0, 1.3f}, 45), {}, one),
         false},
        {"turned boxes, corner in", MakeBox(Pose({0, 0, 0}, 45), {}, one), MakeBox(Pose({1.15f, 0, 0}), {}, one), true},
        {"edge against edge", MakeBox(Pose({0, 0, 0}, 45), {}, one), MakeBox(Pose({1.5f, 0, 0}, 45), {}, one), false},
        {"scaled box reaches", MakeBox(Pose({0, 0, 0}, 0, {5, 1, 1}), {}, one), MakeBox(Pose({2.9f, 0, 0}), {}, one),
         true},
        {"centre offset", MakeBox(Pose({0, 0, 0}), {3, 0, 0}, one), MakeBox(Pose({3.5f, 0, 0}), {}, one), true},
        {"spheres apart", MakeSphere(Pose({0, 0, 0}), {}, 1), MakeSphere(Pose({2.01f, 0, 0}), {}, 1), false},
        {"spheres touching", MakeSphere(Pose({0, 0, 0}), {}, 1), MakeSphere(Pose({2, 0, 0}), {}, 1), true},
        {"sphere near a box corner", MakeBox(Pose({0, 0, 0}), {}, {2, 2, 2}), MakeSphere(Pose({1.6f, 1.6f, 0}), {}, 0.8f),
         false},
        {"sphere on a box face", MakeBox(Pose({0, 0, 0}), {}, {2, 2, 2}), MakeSphere(Pose({0, 1.7f, 0}), {}, 0.8f), true},
        {"sphere inside a box", MakeSphere(Pose({0, 0, 0}), {}, 0.1f), MakeBox(Pose({0, 0, 0}), {}, {9, 9, 9}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(ShapesTest, TheGridFindsExactlyThePairsThatAllPairsWouldFind) {
    Random random(7);
    std::vector<BroadItem> items;
    for (int i = 0; i < 600; ++i) {
        vec3 c(random.Range(-60.0f, 60.0f), random.Range(-3.0f, 3.0f), random.Range(-60.0f, 60.0f));
        vec3 h(random.Range(0.2f, 3.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 3.0f));
        if (i % 100 == 0) h = vec3(40, 1, 40);  // a few volumes that cover many cells
        items.push_back({c - h, c + h, random.Value() < 0.3f});
    }
    BroadphaseGrid grid;
    grid.SetCellSize(4);
    std::vector<std::pair<uint32_t, uint32_t>> found;
    grid.FindPairs(items, found);
    std::set<std::pair<uint32_t, uint32_t>> got;
    for (auto [a, b] : found) EXPECT_TRUE(got.insert({std::min(a, b), std::max(a, b)}).second) << "pair twice";
    std::set<std::pair<uint32_t, uint32_t>> want;
    for (uint32_t a = 0; a < items.size(); ++a)
        for (uint32_t b = a + 1; b < items.size(); ++b) {
            const BroadItem &x = items[a], &y = items[b];
            bool overlap = glm::all(glm::lessThanEqual(x.min, y.max)) && glm::all(glm::lessThanEqual(y.min, x.max));
            if (overlap && (x.reports || y.reports)) want.insert({a, b});
        }
    EXPECT_EQ(got, want);
    EXPECT_GT(want.size(), 100u);
}

TEST(ShapesTest, TheKeptGridFindsThePairsOfMovedVolumesAsASweepWould) {
    // Placed once, then a few volumes drive, grow or leave each round; the pairs of the still
    // volumes carry over and only the moved ones are asked, yet the pairs must equal a full sweep.
    Random random(19);
    std::vector<BroadItem> items;
    std::vector<bool> present;
    auto randomItem = [&](int i) {
        vec3 c(random.Range(-60.0f, 60.0f), random.Range(-3.0f, 3.0f), random.Range(-60.0f, 60.0f));
        vec3 h(random.Range(0.2f, 3.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 3.0f));
        if (i % 100 == 0) h = vec3(40, 1, 40);
        return BroadItem{c - h, c + h, random.Value() < 0.3f};
    };
    for (int i = 0; i < 600; ++i) {
        items.push_back(randomItem(i));
        present.push_back(true);
    }
    BroadphaseGrid kept, sweep;
    kept.SetCellSize(4);
    sweep.SetCellSize(4);
    using Pairs = std::set<std::pair<uint32_t, uint32_t>>;
    auto swept = [&] {
        std::vector<BroadItem> live;
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < items.size(); ++i)
            if (present[i]) {
                live.push_back(items[i]);
                ids.push_back(i);
            }
        std::vector<std::pair<uint32_t, uint32_t>> found;
        sweep.FindPairs(live, found);
        Pairs out;
        for (auto [a, b] : found) out.insert({std::min(ids[a], ids[b]), std::max(ids[a], ids[b])});
        return out;
    };
    for (uint32_t i = 0; i < items.size(); ++i) kept.Place(i, items[i].min, items[i].max, items[i].reports);
    Pairs pairs = swept();
    for (int round = 0; round < 40; ++round) {
        std::vector<bool> moved(items.size(), false);
        for (int k = 0; k < 30; ++k) {
            uint32_t i = uint32_t(random.Range(0, int(items.size())));
            moved[i] = true;
            float roll = random.Value();
            if (roll < 0.6f) {
                vec3 d(random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f));
                items[i].min += d;
                items[i].max += d;
            } else if (roll < 0.8f) {
                items[i] = randomItem(int(i));
            } else {
                present[i] = !present[i];
            }
            if (present[i]) kept.Place(i, items[i].min, items[i].max, items[i].reports);
            else kept.Remove(i);
        }
        // The pairs of moved volumes are taken afresh; the others carry over.
        for (auto it = pairs.begin(); it != pairs.end();) it = moved[it->first] || moved[it->second] ? pairs.erase(it) : std::next(it);
        for (uint32_t i = 0; i < items.size(); ++i) {
            if (!moved[i]) continue;
            kept.VisitNear(
                i, [&](uint32_t j) { return bool(moved[j]); },
                [&](uint32_t j) { EXPECT_TRUE(pairs.insert({std::min(i, j), std::max(i, j)}).second) << "pair twice"; });
        }
        ASSERT_EQ(pairs, swept()) << "round " << round;
    }
}
