// The free list of pooled projectile roots: order, holes left by roots taken out of the middle,
// and long mixed runs checked against a plain list that searches every entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/bullets/PooledRoots.h"

namespace {

// The behaviour the pool had with a plain list: found by a search, removed by an erase.
struct PlainList {
    std::vector<engine::Ref<engine::GameObject>> list;
    void PushBack(engine::GameObject* root) {
        if (std::find(list.begin(), list.end(), root) == list.end()) list.emplace_back(root);
    }
    bool Remove(engine::GameObject* root) {
        auto it = std::find(list.begin(), list.end(), root);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    engine::GameObject* FirstHidden() const {
        for (const auto& ref : list)
            if (engine::GameObject* root = ref.Get(); root && !root->activeInHierarchy()) return root;
        return nullptr;
    }
};

std::vector<engine::GameObject*> Roots(engine::World& world, int n) {
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < n; ++i) {
        roots.push_back(world.CreateObject("root"));
        roots.back()->SetActive(false);
    }
    return roots;
}

} // namespace

TEST(PooledRootsTest, TakenFromTheFrontReturnedAtTheBackAndListedOnce) {
    engine::World world;
    std::vector<engine::GameObject*> r = Roots(world, 4);
    PooledRoots list;
    for (engine::GameObject* root : r) list.PushBack(root);
    list.PushBack(r[2]); // already listed: keeps its place
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.front(), r[0]);
    EXPECT_TRUE(list.Remove(r[0]));
    EXPECT_FALSE(list.Remove(r[0])); // not listed any more
    list.PushBack(r[0]);
    EXPECT_EQ(list.front(), r[1]);
    EXPECT_EQ(list.back(), r[0]);

    // Out of the middle and off the back: the front and back close over the holes.
    EXPECT_TRUE(list.Remove(r[2]));
    EXPECT_TRUE(list.Remove(r[0]));
    EXPECT_EQ(list.back(), r[3]);
    EXPECT_TRUE(list.Remove(r[1]));
    EXPECT_EQ(list.front(), r[3]);
    EXPECT_TRUE(list.Remove(r[3]));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.front(), nullptr);
    EXPECT_EQ(list.FirstHidden(), nullptr);
}

TEST(PooledRootsTest, FirstHiddenSkipsShownAndDestroyedRoots) {
    engine::World world;
    std::vector<engine::GameObject*> r = Roots(world, 3);
    PooledRoots list;
    for (engine::GameObject* root : r) list.PushBack(root);
    r[0]->SetActive(true); // in flight although listed
    world.DestroyImmediate(r[1]);
    EXPECT_EQ(list.size(), 3u); // a destroyed root stays counted, as nobody takes it out
    EXPECT_EQ(list.FirstHidden(), r[2]);
}

// Thousands of random shots, returns and recalls over a few hundred roots: every answer matches
// the plain list's, through the storage being given back and the table growing.
TEST(PooledRootsTest, LongMixedRunMatchesAPlainList) {
    engine::World world;
    std::vector<engine::GameObject*> r = Roots(world, 300);
    PooledRoots list;
    PlainList plain;
    list.Reserve(100);
    for (int i = 0; i < 100; ++i) {
        list.PushBack(r[size_t(i)]);
        plain.PushBack(r[size_t(i)]);
    }
    engine::Random random(11);
    for (int step = 0; step < 20000; ++step) {
        engine::GameObject* root = r[size_t(random.Range(0, 300))];
        float what = random.Value();
        if (what < 0.4f) {
            // A shooter takes the first free root and launches it.
            engine::GameObject* first = plain.FirstHidden();
            ASSERT_EQ(list.FirstHidden(), first) << "step " << step;
            if (first) {
                first->SetActive(true);
                ASSERT_EQ(list.Remove(first), plain.Remove(first));
            }
        } else if (what < 0.7f) {
            root->SetActive(false);
            list.PushBack(root);
            plain.PushBack(root);
        } else if (what < 0.85f) {
            ASSERT_EQ(list.Remove(root), plain.Remove(root)) << "step " << step;
        } else {
            root->SetActive(!root->activeSelf());
        }
        ASSERT_EQ(list.size(), plain.list.size()) << "step " << step;
        ASSERT_EQ(list.Contains(root),
                  std::find(plain.list.begin(), plain.list.end(), root) != plain.list.end());
        if (!plain.list.empty()) {
            ASSERT_EQ(list.front(), plain.list.front().Get()) << "step " << step;
            ASSERT_EQ(list.back(), plain.list.back().Get()) << "step " << step;
        }
    }
}
