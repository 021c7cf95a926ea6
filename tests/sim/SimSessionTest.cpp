// The headless run on a battlefield built in code: the autopilot wins through the stick alone,
// keeps out of killer volumes and the rescue pick-up, meets a unit on the move where its road will
// bring it, no input wins nothing, and a recorded run plays back to the same end on the same frame.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Battle.h"
#include "engine/physics/Collider.h"
#include "game/airship/BombController.h"
#include "game/airship/BombLoader.h"
#include "game/enemies/PathFollower.h"
#include "game/enemies/RoadPath.h"
#include "game/props/HelicopterTrigger.h"
#include "game/roads/KillerTrigger.h"
#include "game/sim/Autopilot.h"
#include "game/sim/Replay.h"
#include "game/sim/SimSession.h"

namespace {

// A field of targets spread around the airship's start, with the big-bomb button wired as authored.
// What stands straight between the start and the first target, or over that target itself.
enum class OnTheWay { Nothing, Storm, PickUp, PickUpOverTarget };

struct Field {
    explicit Field(bool killerOnTheWay = false)
        : Field(killerOnTheWay ? OnTheWay::Storm : OnTheWay::Nothing) {}
    explicit Field(OnTheWay onTheWay) : b({0, 20, 0}) {
        engine::CreationScope scope(b.world);
        // The killer volume, the end-of-level marker and the pick-up know the airship by this collider.
        engine::GameObject* hull = b.world.CreateObject("Hull", &b.airship->transform());
        hull->SetTag("Player");
        hull->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        hull->GetComponent<engine::BoxCollider>()->isTrigger = true;

        b.AddBuilding({30, 0, 0}, 500);
        b.AddBunker({-25, 0, 20}, 500, 0);
        b.AddBuilding({10, 0, -35}, 250);
        if (onTheWay != OnTheWay::Nothing) {
            engine::GameObject* wall = b.world.CreateObject("OnTheWay", &b.front->transform());
            wall->transform().SetPosition({onTheWay == OnTheWay::PickUpOverTarget ? 30.0f : 15.0f, 20, 0});
            auto* box = wall->AddComponent<engine::BoxCollider>();
            // Over the target it is wide enough that the sight cannot reach the target from its edge.
            box->size =
                onTheWay == OnTheWay::PickUpOverTarget ? engine::vec3(14, 30, 14) : engine::vec3(4, 30, 8);
            box->isTrigger = true;
            if (onTheWay == OnTheWay::Storm)
                killer = wall->AddComponent<KillerTrigger>();
            else
                pickUp = wall->AddComponent<HelicopterTrigger>();
        }
        engine::GameObject* loaderObject = b.world.CreateObject("BombLoader");
        loader = loaderObject->AddComponent<BombLoader>();
        loader->TimeToFill = 2;
        engine::GameObject* buttonObject = b.world.CreateObject("BigBombButton", &loaderObject->transform());
        loader->_Button = buttonObject->AddComponent<engine::ui::Button>();
        BombLoader* l = loader;
        loader->_Button->onClick.AddListener([l](engine::GameObject*) {
            ++presses;
            l->DoAction();
        });
        b.airship->playerSpeed = 8;
    }
    void Start() {
        b.Frame(); // the save loads; the front line registers its targets
        b.save->SecondLoad();
        if (loader) loader->Starter();
    }
    test::Battle b;
    BombLoader* loader = nullptr;
    KillerTrigger* killer = nullptr;
    HelicopterTrigger* pickUp = nullptr;
    static inline int presses = 0;
};

TEST(SimSessionTest, AutopilotWinsThroughTheStickAndPressesTheBigBomb) {
    Field f;
    f.Start();
    Field::presses = 0;
    AutoPilot pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome o = session.Run(120);
    EXPECT_TRUE(o.won) << "lost: " << o.reason << " after " << o.gameSeconds << " s, " << o.targetsDestroyed
                       << " of " << o.targetsRegistered;
    EXPECT_EQ(o.targetsRegistered, 3);
    EXPECT_EQ(o.targetsDestroyed, 3);
    EXPECT_EQ(o.cashAfter - o.cashBefore, 500);
    EXPECT_GT(Field::presses, 0);
    EXPECT_NEAR(static_cast<double>(o.steps), o.frames * 5.0 / 6, 1.0); // 1/60 s frames, 0.02 s steps
    // The targets are apart: it could only have got there by flying.
    EXPECT_GT(o.gameSeconds, 5);
}

TEST(SimSessionTest, IdleNeverStartsTheLevel) {
    Field f;
    f.Start();
    IdlePilot pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome o = session.Run(30);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.reason, "time");
    EXPECT_EQ(o.frames, 1800);
    EXPECT_EQ(f.b.game->playingState, GameManager::PlayingState::Idle);
}

TEST(SimSessionTest, AutopilotGoesAroundAKillerVolume) {
    Field f(true);
    f.Start();
    AutoPilot pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome o = session.Run(120);
    EXPECT_TRUE(o.won) << "lost: " << o.reason;
    EXPECT_TRUE(f.killer->_list.empty());
}

TEST(SimSessionTest, AutopilotKeepsOutOfTheRescuePickUp) {
    // Flown into, the pick-up takes the airship onto the rope for good: the level could never end.
    Field f(OnTheWay::PickUp);
    f.Start();
    AutoPilot pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome o = session.Run(120);
    EXPECT_TRUE(o.won) << "lost: " << o.reason;
    EXPECT_FALSE(f.pickUp->treiggerd);
}

// A fast unit crossing ahead of the airship on a straight road; nothing else on the front line.
struct Crossing {
    Crossing() : b({0, 20, 0}) {
        engine::CreationScope scope(b.world);
        engine::GameObject* hull = b.world.CreateObject("Hull", &b.airship->transform());
        hull->SetTag("Player");
        hull->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        hull->GetComponent<engine::BoxCollider>()->isTrigger = true;
        engine::GameObject* roadObject = b.world.CreateObject("Road", &b.front->transform());
        road = roadObject->AddComponent<RoadPath>();
        road->points = {{-60, 0, 40}, {0, 0, 40}, {60, 0, 40}};
        road->NotifyPathModified();
        unit = b.AddUnit({-60, 0, 40}, TargetType::Hmvee);
        unit->CanFight = false;
        unit->pathFollower->path = road;
        unit->pathFollower->speed = 12;
    }
    test::Battle b;
    RoadPath* road = nullptr;
    TargetController* unit = nullptr;
};

TEST(SimSessionTest, AutopilotMeetsAUnitWhereItsRoadWillBringIt) {
    Crossing c;
    c.b.Frame();
    c.b.save->SecondLoad();
    c.b.airship->playerSpeed = 8; // after the save's speed is loaded
    c.unit->pathFollower->enabled(true);
    c.b.Frame();
    AutoPilot pilot;
    engine::vec2 stick = pilot.Stick(c.b.world, 0);
    // The unit is ahead and to the left, running right at half as fast again as the airship: chasing
    // it would point the stick well to the left (about -0.8); meeting it points almost straight ahead.
    EXPECT_GT(stick.y, 0.9f) << stick.x << " " << stick.y;
    EXPECT_GT(stick.x, -0.3f) << stick.x << " " << stick.y;
    EXPECT_NE(pilot.Intent().find("Unit"), std::string::npos) << pilot.Intent();
}

TEST(SimSessionTest, ATargetUnderThePickUpIsLeftForLast) {
    // The nearest target cannot be hovered over: the pilot waits at the edge only once the others
    // are down, and never lets the rope take it.
    Field f(OnTheWay::PickUpOverTarget);
    f.Start();
    AutoPilot pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome o = session.Run(90);
    EXPECT_EQ(o.targetsDestroyed, 2);
    EXPECT_FALSE(f.pickUp->treiggerd);
}

TEST(SimSessionTest, TraceNamesTheAirshipAndItsGoalAtItsInterval) {
    Field f;
    f.Start();
    AutoPilot pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    std::ostringstream trace;
    session.Trace(&trace, 0.5);
    session.Run(2);
    std::vector<std::string> lines;
    std::istringstream text(trace.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u) << trace.str();
    EXPECT_EQ(lines[0].find("    0.5 s  airship ("), 0u) << lines[0];
    EXPECT_NE(lines[3].find("2.0 s"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("targets left 3/3"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find("making for "), std::string::npos) << lines[3];
}

TEST(SimSessionTest, KillerVolumeLossIsReportedAsSuch) {
    Field f(true);
    f.Start();
    // Straight at the first target, through the volume.
    class Straight final : public SimPilot {
    public:
        engine::vec2 Stick(engine::World&, int64_t) override { return {1, 0}; }
        bool PressBigBomb(engine::World&, int64_t) override { return false; }
    } pilot;
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome o = session.Run(30);
    EXPECT_TRUE(o.lost);
    EXPECT_EQ(o.reason, "killer volume");
}

TEST(SimSessionTest, RecordedRunReplaysToTheSameEndOnTheSameFrame) {
    testdata::TempFolder files;
    SimOutcome first;
    ReplayRecord record;
    {
        Field f;
        f.Start();
        AutoPilot pilot;
        SimSession session(f.b.world, f.b.input, pilot, &record);
        first = session.Run(120);
    }
    ASSERT_TRUE(first.won);
    std::string error;
    ASSERT_TRUE(WriteReplay(files.path() / "run.replay", record, error)) << error;
    std::optional<ReplayRecord> read = ReadReplay(files.path() / "run.replay", error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->steps.size(), record.steps.size());
    EXPECT_TRUE(read->steps == record.steps);
    EXPECT_EQ(read->bombFrames, record.bombFrames);

    Field f;
    f.Start();
    ReplayPilot pilot(*read);
    SimSession session(f.b.world, f.b.input, pilot);
    SimOutcome again = session.Run(120);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.steps, first.steps);
    EXPECT_EQ(again.targetsDestroyed, first.targetsDestroyed);
    EXPECT_EQ(again.cashAfter, first.cashAfter);
    EXPECT_EQ(pilot.stepsPastEnd(), 0);
}

TEST(ReplayFileTest, FaultsNameTheFileAndLine) {
    testdata::TempFolder files;
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "empty file"},
        {"hello\n", "not a skyraid replay"},
        {"skyraid-replay 3\n", "not a skyraid replay"},
        {"skyraid-replay 1\nseed 1\nlevel 1\n", "no \"steps\" line"},
        {"skyraid-replay 1\nsteps 4\ns 0 2 0\n", ":3: malformed \"s\""},
        {"skyraid-replay 1\nsteps 4\ns 2 0 0\ns 1 0 0\n", ":4: malformed \"s\""},
        {"skyraid-replay 1\nsteps 4\ns 4 0 0\n", ":3: malformed \"s\""},
        {"skyraid-replay 1\nsteps 4\nb 5\nb 5\n", ":4: malformed \"b\""},
        {"skyraid-replay 1\nlevel 0\n", ":2: malformed \"level\""},
        {"skyraid-replay 1\nsteps 4 x\n", ":2: malformed \"steps\""},
        {"skyraid-replay 1\nwind 4\n", ":2: unknown line \"wind\""},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = files.path() / "bad.replay";
        std::ofstream(file, std::ios::trunc) << c.text;
        std::string error;
        EXPECT_FALSE(ReadReplay(file, error)) << c.text;
        EXPECT_NE(error.find("bad.replay"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "for " << c.text << " got: " << error;
    }
}

TEST(ReplayFileTest, HeldValuesFillTheStepsBetweenChanges) {
    testdata::TempFolder files;
    ReplayRecord record;
    record.seed = 99;
    record.level = 4;
    record.steps = {{0, 0}, {0.1f, -0.3f}, {0.1f, -0.3f}, {0.1f, -0.3f}, {1.0f / 3, 0}, {1.0f / 3, 0}};
    record.bombFrames = {3, 70};
    std::string error;
    ASSERT_TRUE(WriteReplay(files.path() / "r.replay", record, error)) << error;
    std::optional<ReplayRecord> read = ReadReplay(files.path() / "r.replay", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 99u);
    EXPECT_EQ(read->level, 4);
    EXPECT_TRUE(read->steps == record.steps); // bit for bit, a third included
    EXPECT_EQ(read->bombFrames, record.bombFrames);
}

} // namespace
