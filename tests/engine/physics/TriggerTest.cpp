// Trigger volumes: who hears of an overlap, when, and what leaving looks like.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Each callback appends one line, "<own object> <event> <other object>", to a vector owned
// elsewhere. Listeners that share a vector therefore record the order of events across objects.
// The pointer is used unchecked, so it must be set before the first step that can raise an event.
struct TriggerLog : Component {
    std::vector<std::string>* log = nullptr;
    // Optional hook, called after the enter line has been written. A handler may destroy the other
    // object there, because its name has already been read.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + " enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        log->push_back(gameObject().name() + " stay " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
};

// Declaration order matters: physics is built from world, so world has to come first, and it is
// also destroyed after physics.
struct TriggerTest : ::testing::Test {
    World world;
    Physics physics{world};
    std::vector<std::string> log;

    // Makes an object with a box collider and, unless listens is false, a TriggerLog writing to
    // the fixture's log. Passing false keeps an object's own lines out of the expected log while
    // its collider still takes part.
    GameObject* Box(const std::string& name, vec3 position, vec3 size, bool trigger, bool listens = true) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        if (listens) o->AddComponent<TriggerLog>()->log = &log;
        return o;
    }
    // One frame of one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.RunFrame(0.02f);
    }
    // Swapping leaves the log empty, so each call returns only what happened since the previous
    // one. Tests also call it just to throw away events they don't check.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(TriggerTest, AUnitDrivenByItsTransformEntersStaysAndLeavesAVolumeAndBothSidesHear) {
    Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* unit = Box("unit", {10, 0, 0}, {1, 1, 1}, false);
    Step();
    EXPECT_EQ(Take(), Log{});

    // The zone spans x -2 to 2 and the unit now spans 0.5 to 1.5. The first step of an overlap
    // gives both enter and stay, with the trigger's side first in each pair; later steps give stay
    // only.
    unit->transform().SetPosition({1, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"zone enter unit", "unit enter zone", "zone stay unit", "unit stay zone"}));
    Step();
    EXPECT_EQ(Take(), (Log{"zone stay unit", "unit stay zone"}));

    // The step that finds the pair apart sends the exit without a last stay.
    unit->transform().SetPosition({10, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Log{"zone exit unit", "unit exit zone"}));
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, MovingTheTriggerItselfCountsAndSoDoesAStaticZoneOverStaticTargets) {
    // The airship's detection volume sweeps over still targets; a blast zone starts on top of them.
    Box("bunker", {20, 0, 0}, {2, 2, 2}, false);
    GameObject* sight = Box("sight", {0, 0, 0}, {4, 4, 4}, true);
    // This volume spans x -13 to -7 and the tank -11.5 to -10.5, so they overlap from the start
    // and must report although neither has moved.
    Box("blast", {-10, 0, 0}, {6, 6, 6}, true);
    Box("tank", {-11, 0, 0}, {1, 1, 1}, false);
    Step();
    EXPECT_EQ(Take(), (Log{"blast enter tank", "tank enter blast", "blast stay tank", "tank stay blast"}));

    // At x = 19 the volume spans 17 to 21 and covers the bunker at 19 to 21.
    sight->transform().SetPosition({19, 0, 0});
    Step();
    Log got = Take();
    // Searched for instead of comparing the whole log, because the blast and tank still overlap
    // and their stay lines are in it too.
    EXPECT_NE(std::find(got.begin(), got.end(), "sight enter bunker"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "bunker enter sight"), got.end());
}

TEST_F(TriggerTest, BoundsThatTouchButVolumesThatDoNotAreNoEnter) {
    // Two boxes turned 45 degrees whose corners' bounds overlap while the boxes stay apart.
    GameObject* a = Box("a", {0, 0, 0}, {2, 2, 2}, true);
    // Turned 45 degrees, each box reaches about 1.41 from its centre along x and z, so centres 2.6
    // apart on both axes have overlapping bounds. Along the diagonal that the facing sides look
    // down, the centres are about 3.68 apart, more than the 2 at which the boxes touch.
    GameObject* b = Box("b", {2.6f, 0, 2.6f}, {2, 2, 2}, false);
    a->transform().SetEulerAngles({0, 45, 0});
    b->transform().SetEulerAngles({0, 45, 0});
    Step();
    EXPECT_EQ(Take(), Log{});
    // Now the diagonal distance is about 1.84, less than 2, so the boxes themselves overlap.
    b->transform().SetPosition({1.3f, 0, 1.3f});
    Step();
    EXPECT_FALSE(Take().empty());
}

TEST_F(TriggerTest, OnlyPairsWithATriggerOnCollidingLayersAndSeparateBodiesReport) {
    Box("wall", {0, 0, 0}, {2, 2, 2}, false);
    Box("rock", {0.5f, 0, 0}, {2, 2, 2}, false); // two solids: no trigger events
    Step();
    EXPECT_EQ(Take(), Log{});

    GameObject* zone = Box("zone", {30, 0, 0}, {2, 2, 2}, true);
    GameObject* unit = Box("unit", {30, 0, 0}, {1, 1, 1}, false);
    zone->SetLayer(3);
    unit->SetLayer(4);
    // Zone and unit share a position, so only the layer setting can keep them silent.
    physics.SetLayerCollision(3, 4, false);
    Step();
    EXPECT_EQ(Take(), Log{});
    // The layers are given in the opposite order on purpose: a pair of layers has one setting,
    // whichever comes first.
    physics.SetLayerCollision(4, 3, true);
    Step();
    EXPECT_EQ(Take().size(), 4u); // enter and stay on both sides
}

TEST_F(TriggerTest, ATriggerChildOfABodyIgnoresTheBodysOwnCollider) {
    GameObject* ship = Box("ship", {0, 0, 0}, {2, 2, 2}, false);
    auto* rb = ship->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    // The volume is a child of the ship, so its collider belongs to the ship's rigidbody. It
    // surrounds the ship's own box, yet two colliders of one body make no pair.
    GameObject* sight = world.CreateObject("sight", &ship->transform());
    auto* box = sight->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 6, 6};
    sight->AddComponent<TriggerLog>()->log = &log;
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Step();
    EXPECT_EQ(Take(), Log{});

    // Another object under the sight is seen by it, and the ship's object hears too.
    Box("target", {1, 0, 0}, {1, 1, 1}, false, false);
    // The target overlaps both the ship's solid box and the volume, but only the pair with the
    // volume reports. The ship hears it as the body's object, after the object holding the
    // trigger. The target has no listener, so it adds no lines.
    Step();
    EXPECT_EQ(Take(),
              (Log{"sight enter target", "ship enter target", "sight stay target", "ship stay target"}));
}

// A ship's own sight box never meets the ship's hull, whichever of the two came first or was
// switched on later; the sight still sees the target beside it.
TEST_F(TriggerTest, TwoVolumesOfOneObjectNeverMeetHoweverTheyCame) {
    struct Case {
        const char* how;
        bool sightFirst;     // the sight box is added before the hull
        bool hullLater;      // the hull is added after a step
        bool hullSwitchedOn; // the hull is added switched off, and switched on after a step
    };
    const Case cases[] = {
        {"hull then sight", false, false, false},
        {"sight then hull", true, false, false},
        {"hull added a step later", true, true, false},
        {"hull switched on a step later", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w;
        Physics p{w};
        Log got;
        GameObject* ship = w.CreateObject("ship");
        ship->AddComponent<TriggerLog>()->log = &got;
        auto addHull = [&] {
            auto* hull = ship->AddComponent<BoxCollider>();
            hull->size = {2, 2, 2};
            return hull;
        };
        BoxCollider* hull = c.sightFirst ? nullptr : addHull();
        auto* sight = ship->AddComponent<BoxCollider>();
        sight->isTrigger = true;
        sight->size = {6, 6, 6};
        if (c.sightFirst && !c.hullLater) hull = addHull();
        if (hull && c.hullSwitchedOn) hull->enabled(false);
        GameObject* target = w.CreateObject("target");
        target->transform().SetPosition({2, 0, 0});
        target->AddComponent<BoxCollider>();
        w.RunFrame(0.02f);
        if (c.hullLater) hull = addHull();
        if (c.hullSwitchedOn) hull->enabled(true);
        for (int i = 0; i < 3; ++i) {
            ship->transform().SetPosition({0.1f * float(i), 0, 0}); // both boxes move every step
            w.RunFrame(0.02f);
        }
        EXPECT_EQ(std::count(got.begin(), got.end(), "ship enter ship"), 0);
        EXPECT_EQ(std::count(got.begin(), got.end(), "ship enter target"), 1);
    }
}

// A body put under two volumes that already overlap ends their pair: they leave once, then stay quiet.
TEST_F(TriggerTest, ABodyAddedUnderTwoOverlappingVolumesEndsTheirPair) {
    GameObject* ship = Box("ship", {0, 0, 0}, {2, 2, 2}, false);
    GameObject* sight = world.CreateObject("sight", &ship->transform());
    auto* box = sight->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 6, 6};
    sight->AddComponent<TriggerLog>()->log = &log;
    Step();
    EXPECT_EQ(Take(), (Log{"ship enter sight", "sight enter ship", "ship stay sight", "sight stay ship"}));

    ship->AddComponent<Rigidbody>()->isKinematic = true;
    Step();
    const Log got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "sight exit ship"), got.end());
    ship->transform().SetPosition({0.5f, 0, 0});
    Step(2);
    EXPECT_EQ(Take(), Log{});
}

// Every way of leaving sends the exit at once to both sides, and nothing after.
TEST_F(TriggerTest, AColliderThatIsDisabledDestroyedOrHiddenLeavesAtOnce) {
    struct Case {
        const char* how;
        std::function<void(World&, GameObject*)> leave;
        Log expected;
    };
    // Each way of leaving runs between steps and the log is read before the next step, so the exit
    // has to be sent from inside the call itself.
    std::vector<Case> cases = {
        {"disabled",
         [](World&, GameObject* o) { o->GetComponent<BoxCollider>()->enabled(false); },
         {"zone exit unit", "unit exit zone"}},
        // A hidden or destroyed object's components no longer listen; the zone still hears.
        {"hidden", [](World&, GameObject* o) { o->SetActive(false); }, {"zone exit unit"}},
        {"destroyed", [](World& w, GameObject* o) { w.DestroyImmediate(o); }, {"zone exit unit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
        GameObject* unit = world.CreateObject("unit");
        // The listener comes first so that it is still live when the collider goes.
        unit->AddComponent<TriggerLog>()->log = &log;
        unit->AddComponent<BoxCollider>();
        Step();
        // Drops the enter and stay lines so that only the exit is compared.
        Take();
        c.leave(world, unit);
        EXPECT_EQ(Take(), c.expected);
        Step();
        EXPECT_EQ(Take(), Log{});
        // The cases share one world and one log, so each removes its objects. In the "destroyed"
        // case the unit is already gone and must not be destroyed through the old pointer. The
        // last Take drops anything the removal logged.
        world.DestroyImmediate(zone);
        if (std::string(c.how) != "destroyed") world.DestroyImmediate(unit);
        Take();
    }
}

TEST_F(TriggerTest, AReenabledColliderEntersAgain) {
    Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* unit = Box("unit", {0, 0, 0}, {1, 1, 1}, false);
    Step();
    unit->SetActive(false);
    Step();
    // Drops the first enter, the stay and the exit. What follows must start with a new enter, not
    // carry on with stay.
    Take();
    unit->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Log{"zone enter unit", "unit enter zone", "zone stay unit", "unit stay zone"}));
}

TEST_F(TriggerTest, AHandlerThatDestroysWhatEnteredLeavesNoDanglingEvents) {
    // A kill zone removes each unit the moment it enters; the other units still get their turn.
    GameObject* zone = Box("zone", {0, 0, 0}, {10, 4, 10}, true);
    // Destroys the other object while the step is still delivering events. The zone's exit comes
    // from that destruction, and no stay may follow for a pair that no longer exists.
    zone->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        world.DestroyImmediate(&other.gameObject());
    };
    // The units at x = 0, 1 and 2 all lie inside the zone and don't listen, so every line counted
    // below is the zone's: three enters, three exits, no stays.
    for (int i = 0; i < 3; ++i) Box("unit" + std::to_string(i), {float(i), 0, 0}, {1, 1, 1}, false, false);
    Step();
    Log got = Take();
    EXPECT_EQ(
        std::count_if(got.begin(), got.end(), [](auto& s) { return s.find("enter") != std::string::npos; }),
        3);
    EXPECT_EQ(
        std::count_if(got.begin(), got.end(), [](auto& s) { return s.find("exit") != std::string::npos; }),
        3);
    EXPECT_EQ(
        std::count_if(got.begin(), got.end(), [](auto& s) { return s.find("stay") != std::string::npos; }),
        0);
    // Only the zone's collider is left registered.
    EXPECT_EQ(physics.colliderCount(), 1u);
    Step();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, AFallingBombWithATriggerReachesAStaticTarget) {
    Box("bunker", {0, 0, 0}, {4, 2, 4}, false);
    GameObject* bomb = Box("bomb", {0, 6, 0}, {0.5f, 0.5f, 0.5f}, true);
    bomb->AddComponent<Rigidbody>();
    int steps = 0;
    // Take in the condition empties the log on each pass, and the first event ends the loop. The
    // limit of 200 steps, 4 seconds of game time, ends it if nothing is ever hit.
    while (Take().empty() && steps < 200) {
        Step();
        ++steps;
    }
    // From 6 m the bomb's bottom needs to fall 4.75 m: about a second at 9.81 m/s².
    EXPECT_GT(steps, 40);
    // The fall takes sqrt(2 * 4.75 / 9.81), about 0.98 s, which is some 49 steps of 0.02 s. The
    // bounds leave room for how the integrator rounds.
    EXPECT_LT(steps, 60);
}

TEST_F(TriggerTest, ColliderMadeBeforeThePhysicsServiceJoinsWhenItStarts) {
    World other;
    GameObject* zone = other.CreateObject("zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<TriggerLog>()->log = &log;
    other.CreateObject("unit")->AddComponent<BoxCollider>();
    // Both colliders exist before this constructor runs, so it has to pick them up from the world;
    // the count is checked before any frame.
    Physics late(other);
    EXPECT_EQ(late.colliderCount(), 2u);
    other.RunFrame(0.02f);
    EXPECT_EQ(Take(), (Log{"zone enter unit", "zone stay unit"}));
}
