// The trigger pass and the segment casts keep what they learnt from step to step and redo only the
// colliders that changed. These tests change a collider in every way the game does - after it has
// stood still for a long time - and check that triggers and shots see the change at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

struct Tally : Component {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
};

using Log = std::vector<std::string>;

struct TrackingTest : ::testing::Test {
    World world;
    Physics physics{world};
    Log log;

    GameObject* Box(const std::string& name, vec3 position, vec3 size, bool trigger) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        o->AddComponent<Tally>()->log = &log;
        return o;
    }
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.RunFrame(0.02f);
    }
    Log Take() {
        Log out;
        out.swap(log);
        return out;
    }
};

// One change to a bunker that has stood beside (or inside) a detection zone for a hundred steps.
struct ChangeCase {
    const char* what;
    vec3 bunkerAt; // the zone is a 4 m box at the origin
    std::function<void(GameObject& bunker, Physics& physics)> change;
    Log expected;
};

const Log kEnters{"zone enter bunker", "bunker enter zone"};
const Log kExits{"zone exit bunker", "bunker exit zone"};

const ChangeCase kChanges[] = {
    {"moved onto the zone",
     {10, 0, 0},
     [](GameObject& b, Physics&) {
         b.transform().SetPosition({1, 0, 0});
     },
     kEnters},
    {"moved off the zone",
     {1, 0, 0},
     [](GameObject& b, Physics&) {
         b.transform().SetPosition({10, 0, 0});
     },
     kExits},
    {"moved within the zone",
     {1, 0, 0},
     [](GameObject& b, Physics&) {
         b.transform().SetPosition({0.5f, 0, 0});
     },
     {}},
    {"turned to reach in",
     {3.2f, 0, 0},
     [](GameObject& b, Physics&) {
         b.transform().SetEulerAngles({0, 45, 0});
     },
     kEnters},
    {"grown to reach in",
     {4.5f, 0, 0},
     [](GameObject& b, Physics&) {
         b.GetComponent<BoxCollider>()->size = {6, 2, 2};
     },
     kEnters},
    {"shrunk out of reach",
     {2.5f, 0, 0},
     [](GameObject& b, Physics&) {
         b.GetComponent<BoxCollider>()->size = {0.5f, 2, 2};
     },
     kExits},
    {"its centre shifted in",
     {5, 0, 0},
     [](GameObject& b, Physics&) {
         b.GetComponent<BoxCollider>()->center = {-3, 0, 0};
     },
     kEnters},
    {"scaled up to reach in",
     {4, 0, 0},
     [](GameObject& b, Physics&) {
         b.transform().SetLocalScale({3, 1, 1});
     },
     kEnters},
    {"put on a layer the zone ignores", {1, 0, 0}, [](GameObject& b, Physics&) { b.SetLayer(5); }, kExits},
    {"the layer matrix stops its layer meeting the zone",
     {1, 0, 0},
     [](GameObject&, Physics& p) { p.SetLayerCollision(0, 0, false); },
     kExits},
    {"the trigger cell size changes under it",
     {1, 0, 0},
     [](GameObject&, Physics& p) { p.SetTriggerCellSize(1.5f); },
     {}},
    {"its parent carries it in",
     {10, 0, 0},
     [](GameObject& b, Physics&) {
         b.transform().parent()->SetPosition({-9, 0, 0});
     },
     kEnters},
};

} // namespace

TEST_F(TrackingTest, AColliderThatStoodStillForManyStepsIsSeenAtOnceWhenItChanges) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.what);
        World w;
        Physics p(w);
        p.SetLayerCollision(5, 0, false);
        Log events;
        auto make = [&](const std::string& name, vec3 at, vec3 size, bool trigger) {
            GameObject* o = w.CreateObject(name);
            o->transform().SetPosition(at);
            auto* box = o->AddComponent<BoxCollider>();
            box->size = size;
            box->isTrigger = trigger;
            o->AddComponent<Tally>()->log = &events;
            return o;
        };
        make("zone", {0, 0, 0}, {4, 4, 4}, true);
        GameObject* holder = w.CreateObject("holder"); // still, until a case moves it
        GameObject* bunker = make("bunker", c.bunkerAt, {2, 2, 2}, false);
        bunker->transform().SetParent(&holder->transform());
        // Still scenery around, so that the grid has neighbours to keep.
        for (int i = 0; i < 20; ++i)
            make("rock", {float(i % 5) * 6 - 12, 0, float(i / 5) * 6 + 8}, {2, 2, 2}, false);
        for (int i = 0; i < 100; ++i) w.RunFrame(0.02f);
        events.clear();
        c.change(*bunker, p);
        w.RunFrame(0.02f);
        EXPECT_EQ(events, c.expected);
        events.clear();
        w.RunFrame(0.02f);
        EXPECT_EQ(events, Log{}) << "the change is told once";
    }
}

TEST_F(TrackingTest, SwitchingAColliderOffAndOnLeavesAtOnceAndEntersAgainAtTheNextStep) {
    Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* bunker = Box("bunker", {1, 0, 0}, {2, 2, 2}, false);
    Step(50);
    EXPECT_EQ(Take(), kEnters);
    auto* box = bunker->GetComponent<BoxCollider>();
    box->enabled(false);
    EXPECT_EQ(Take(), kExits);
    Step(20);
    EXPECT_EQ(Take(), Log{});
    box->enabled(true);
    Step();
    EXPECT_EQ(Take(), kEnters);
    // Switched off and on between two steps: it left, so it enters again.
    box->enabled(false);
    box->enabled(true);
    Step();
    EXPECT_EQ(Take(),
              (Log{"zone exit bunker", "bunker exit zone", "zone enter bunker", "bunker enter zone"}));
}

TEST_F(TrackingTest, TurningTheOnlyTriggerSolidEndsItsPairsAndTurningItBackStartsThem) {
    GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    Box("bunker", {1, 0, 0}, {2, 2, 2}, false);
    Step(30);
    EXPECT_EQ(Take(), kEnters);
    zone->GetComponent<BoxCollider>()->isTrigger = false;
    Step();
    EXPECT_EQ(Take(), kExits);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Step();
    EXPECT_EQ(Take(), kEnters);
}

TEST_F(TrackingTest, ADestroyedColliderLeavesItsPairsAndItsSlotsNextTenantStartsAfresh) {
    Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* bunker = Box("bunker", {1, 0, 0}, {2, 2, 2}, false);
    Step(30);
    EXPECT_EQ(Take(), kEnters);
    world.Destroy(bunker);
    Step();
    EXPECT_EQ(Take(), kExits);
    // A new collider far away takes the freed slot: it must not inherit the old one's pairs.
    Box("tank", {30, 0, 0}, {2, 2, 2}, false);
    Step(3);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(physics.overlapCount(), 0u);
    Box("truck", {-1, 0, 0}, {1, 1, 1}, false);
    Step();
    EXPECT_EQ(Take(), (Log{"zone enter truck", "truck enter zone"}));
}

// Many colliders driving, growing, switching layers and coming and going; after every step the
// pairs told must be exactly those that testing every pair finds, and shots must strike what a test
// of every solid volume strikes.
TEST_F(TrackingTest, AfterAnyMixOfChangesThePairsAndHitsMatchTestingEverything) {
    // Pairs by the ids of both sides, as each side hears of them.
    std::map<const Collider*, int> ids;
    std::set<std::pair<int, int>> live;
    struct Pairs : Component {
        std::map<const Collider*, int>* ids = nullptr;
        std::set<std::pair<int, int>>* live = nullptr;
        int id = 0;
        void OnTriggerEnter(Collider& other) override {
            EXPECT_TRUE(live->insert({id, ids->at(&other)}).second) << "entered twice";
        }
        void OnTriggerExit(Collider& other) override {
            EXPECT_EQ(live->erase({id, ids->at(&other)}), 1u) << "left without entering";
        }
    };
    Random random(2024);
    physics.SetTriggerCellSize(4);
    physics.SetLayerCollision(2, 3, false);
    std::vector<GameObject*> parents;
    for (int i = 0; i < 4; ++i) {
        parents.push_back(world.CreateObject("convoy"));
        parents.back()->transform().SetPosition(
            {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
    }
    std::vector<GameObject*> objects;
    int nextId = 0;
    auto spawn = [&] {
        GameObject* o = world.CreateObject("thing");
        if (random.Value() < 0.2f)
            o->transform().SetParent(&parents[size_t(random.Range(0, 4))]->transform(), false);
        o->transform().SetLocalPosition(
            {random.Range(-40.0f, 40.0f), random.Range(-1.0f, 1.0f), random.Range(-40.0f, 40.0f)});
        Collider* c;
        if (random.Value() < 0.3f) {
            auto* s = o->AddComponent<SphereCollider>();
            s->radius = random.Range(0.3f, 3.0f);
            c = s;
        } else {
            auto* b = o->AddComponent<BoxCollider>();
            b->size = {random.Range(0.5f, 6.0f), 2, random.Range(0.5f, 6.0f)};
            if (random.Value() < 0.03f) b->size = {60, 1, 60}; // a slab over many cells
            c = b;
        }
        c->isTrigger = random.Value() < 0.4f;
        o->SetLayer(random.Range(0, 4));
        ids[c] = nextId;
        auto* pairs = o->AddComponent<Pairs>();
        pairs->id = nextId++;
        pairs->ids = &ids;
        pairs->live = &live;
        objects.push_back(o);
    };
    for (int i = 0; i < 150; ++i) spawn();

    auto expectedPairs = [&] {
        std::set<std::pair<int, int>> want;
        std::vector<const Collider*> colliders;
        for (GameObject* o : objects)
            if (auto* c = o->GetComponent<Collider>(); c && c->isActiveAndEnabled()) colliders.push_back(c);
        for (const Collider* a : colliders)
            for (const Collider* b : colliders) {
                if (a == b || (!a->isTrigger && !b->isTrigger)) continue;
                if (!physics.GetLayerCollision(a->layer(), b->layer())) continue;
                if (Overlap(a->ComputeWorldShape(), b->ComputeWorldShape()))
                    want.insert({ids.at(a), ids.at(b)});
            }
        return want;
    };
    auto expectedHit = [&](vec3 from, vec3 motion) {
        std::optional<std::pair<const Collider*, float>> best;
        for (GameObject* o : objects) {
            auto* c = o->GetComponent<Collider>();
            if (!c || !c->isActiveAndEnabled() || c->isTrigger) continue;
            float fraction;
            vec3 normal;
            if (SegmentEnters(c->ComputeWorldShape(), from, motion, fraction, normal) &&
                (!best || fraction < best->second))
                best = std::make_pair(c, fraction);
        }
        return best;
    };

    int pairsSeen = 0, hits = 0;
    std::vector<const Collider*> destroyed;
    for (int step = 0; step < 300; ++step) {
        destroyed.clear();
        // Most things stand still most of the time, as on a battlefield.
        for (int k = 0; k < 12; ++k) {
            GameObject* o = objects[size_t(random.Range(0, int(objects.size())))];
            auto* c = o->GetComponent<Collider>();
            float roll = random.Value();
            if (roll < 0.45f) {
                o->transform().SetLocalPosition(
                    o->transform().localPosition() +
                    vec3(random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)));
            } else if (roll < 0.55f) {
                o->transform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            } else if (roll < 0.65f) {
                if (auto* b = dynamic_cast<BoxCollider*>(c))
                    b->size = {random.Range(0.5f, 8.0f), 2, random.Range(0.5f, 8.0f)};
                else if (auto* s = dynamic_cast<SphereCollider*>(c))
                    s->radius = random.Range(0.3f, 4.0f);
            } else if (roll < 0.72f) {
                o->SetLayer(random.Range(0, 4));
            } else if (roll < 0.78f) {
                c->isTrigger = !c->isTrigger;
            } else if (roll < 0.86f) {
                c->enabled(!c->enabled());
            } else if (roll < 0.9f) {
                parents[size_t(random.Range(0, 4))]->transform().SetPosition(
                    {random.Range(-30.0f, 30.0f), 0, random.Range(-30.0f, 30.0f)});
            } else if (roll < 0.95f) {
                world.Destroy(o);
                destroyed.push_back(c);
                objects.erase(std::find(objects.begin(), objects.end(), o));
                spawn();
            }
        }
        if (step % 50 == 25) physics.SetLayerCollision(1, 1, step % 100 != 25);
        if (step % 40 == 20) {
            // Now and then nearly everything moves at once (the pass sweeps them all), and the
            // next quiet step goes back to the kept grid.
            for (GameObject* o : objects)
                if (random.Value() < 0.8f)
                    o->transform().SetLocalPosition(o->transform().localPosition() +
                                                    vec3(random.Range(-1.0f, 1.0f), 0, 0));
        }
        world.RunFrame(0.02f);
        // A destroyed object's own listener may be gone before its collider leaves; its partners
        // must still have heard.
        for (const Collider* c : destroyed) {
            const int id = ids.at(c);
            for (auto it = live.begin(); it != live.end();)
                it = it->first == id ? live.erase(it) : std::next(it);
            ids.erase(c);
        }
        auto want = expectedPairs();
        ASSERT_EQ(live, want) << "step " << step;
        pairsSeen += int(want.size());

        // Shots fired after some of the scenery moved again in the same frame.
        for (int k = 0; k < 3; ++k) {
            GameObject* o = objects[size_t(random.Range(0, int(objects.size())))];
            o->transform().SetLocalPosition(o->transform().localPosition() +
                                            vec3(random.Range(-2.0f, 2.0f), 0, 0));
        }
        physics.SyncTransforms();
        for (int k = 0; k < 20; ++k) {
            vec3 from(random.Range(-45.0f, 45.0f), random.Range(-1.5f, 1.5f), random.Range(-45.0f, 45.0f));
            vec3 motion(random.Range(-6.0f, 6.0f), random.Range(-0.5f, 0.5f), random.Range(-6.0f, 6.0f));
            if (k == 0) motion *= 15.0f; // now and then a long shot
            auto want = expectedHit(from, motion);
            auto got = physics.SegmentCast(from, motion);
            ASSERT_EQ(got.has_value(), want.has_value()) << "step " << step << " shot " << k;
            if (!want) continue;
            ++hits;
            EXPECT_NEAR(got->distance, want->second * glm::length(motion), 1e-4f);
        }
    }
    EXPECT_GT(pairsSeen, 1000); // the scene is busy enough to mean something
    EXPECT_GT(hits, 500);
}

namespace {
struct StayLog : Component {
    Log* log = nullptr;
    void OnTriggerStay(Collider& other) override {
        log->push_back(gameObject().name() + " stay " + other.gameObject().name());
    }
};
struct AddsAListener : Component {
    GameObject* target = nullptr;
    Log* log = nullptr;
    void OnTriggerEnter(Collider&) override { target->AddComponent<StayLog>()->log = log; }
};
} // namespace

TEST_F(TrackingTest, AStayListenerAddedByAnEnterHandlerHearsTheLaterPairsOfTheSameStep) {
    // Nobody listens for Stay until a handler adds a listener: the pairs after it in the same step
    // must still be told.
    Box("gate", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* scout = Box("scout", {20, 0, 0}, {1, 1, 1}, false);
    Box("depot", {50, 0, 0}, {4, 4, 4}, true);
    GameObject* guard = Box("guard", {50, 0, 0}, {1, 1, 1}, false);
    auto* adds = scout->AddComponent<AddsAListener>();
    adds->target = guard;
    adds->log = &log;
    Step(10);
    EXPECT_EQ(Take(), (Log{"depot enter guard", "guard enter depot"}));
    scout->transform().SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"gate enter scout", "scout enter gate", "guard stay depot"}));
    Step();
    EXPECT_EQ(Take(), Log{"guard stay depot"});
}
