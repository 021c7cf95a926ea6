// The best run as a ghost in the shipped game: a won level leaves its ghost in the data folder, the
// next try flies it beside the player on the run's own clock, a slower win keeps the quicker ghost,
// and the player's battle is the same frame for frame with the ghost shown, hidden or never kept.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "app/SimLevel.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/ghost/GhostAirship.h"
#include "game/ghost/GhostTrack.h"
#include "game/save/PersonalBests.h"
#include "game/screens/StartScreen.h"
#include "game/share/RunSession.h"
#include "game/sim/Autopilot.h"
#include "game/sim/Replay.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

constexpr double kMostSeconds = 400;

// What the player's battle is at the end of a frame, down to the bit: the frame, the airship's place
// and health, the targets down, the cash, and the next draws of both random generators (drawn from
// copies, so the battle's own are untouched).
struct FrameState {
    int64_t frame = 0;
    uint32_t x = 0, y = 0, z = 0, health = 0;
    int32_t targetsDestroyed = 0;
    uint32_t cash = 0;
    uint32_t random = 0, effectsRandom = 0;
    bool operator==(const FrameState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FrameState& s) {
    return out << "frame " << s.frame << " at " << std::bit_cast<float>(s.x) << ", "
               << std::bit_cast<float>(s.z) << " health " << std::bit_cast<float>(s.health) << " targets "
               << s.targetsDestroyed;
}

// One run of a level on a save folder of its own; `pilot` flies it, `record` takes the stick.
struct Flight {
    std::vector<FrameState> frames;
    SimOutcome outcome;
    bool ghostShown = false;        // the ghost's hull was on the screen at some frame
    float farthestApart = 0;        // the most the ghost was from the airship while both flew
    std::optional<GhostTrack> kept; // the level's ghost file after the run
};

Flight Fly(const std::filesystem::path& folder, int32_t level, SimPilot& pilot, ReplayRecord* record) {
    engine::platform::SetDataFolder(folder);
    bests::Forget(); // the bests of this folder, read afresh
    Flight run;
    StartedLevel started(test::Shipped(), level, 7);
    EXPECT_EQ(started.error(), "");
    if (!started.error().empty()) return run;
    engine::World& world = *started.world();
    if (record) {
        record->seed = 7;
        record->level = level;
    }
    SimSession session(world, *started.input(), pilot, record);
    for (int64_t frame = 0; frame < static_cast<int64_t>(kMostSeconds * 60) && session.Frame(); ++frame) {
        FrameState s;
        s.frame = frame;
        if (PlayerController* ship = PlayerController::instance.Get()) {
            const engine::vec3 p = ship->transform().position();
            s.x = std::bit_cast<uint32_t>(p.x), s.y = std::bit_cast<uint32_t>(p.y);
            s.z = std::bit_cast<uint32_t>(p.z), s.health = std::bit_cast<uint32_t>(ship->health);
            if (GhostAirship* ghost = GhostAirship::instance.Get(); ghost && ghost->IsShown()) {
                run.ghostShown = true;
                if (!GameManager::instance->LevelOver())
                    run.farthestApart =
                        std::max(run.farthestApart, glm::distance(ghost->transform().position(), p));
            }
        }
        s.targetsDestroyed = session.Outcome().targetsDestroyed;
        s.cash = std::bit_cast<uint32_t>(GameManager::instance ? GameManager::instance->Currency() : 0.0f);
        engine::Random random = world.random(), effects = world.effectsRandom();
        s.random = random.NextU32();
        s.effectsRandom = effects.NextU32();
        run.frames.push_back(s);
    }
    run.outcome = session.Outcome();
    std::ifstream in(folder / GhostFileName(level, 1));
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        run.kept = GhostTrack::FromJson(text.str(), error);
    }
    return run;
}

// A save folder of its own, emptied, with the files given.
std::filesystem::path Folder(const test::FreshSave& save, const std::string& name,
                             const std::vector<std::pair<std::string, std::string>>& files = {}) {
    std::filesystem::path folder = save.folder / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [file, text] : files) std::ofstream(folder / file) << text;
    return folder;
}

void ExpectSameBattle(const Flight& a, const Flight& b, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(a.frames.size(), b.frames.size()) << "the battle ended on another frame";
    for (size_t i = 0; i < a.frames.size(); ++i)
        ASSERT_EQ(a.frames[i], b.frames[i]) << "the battle went another way";
    EXPECT_EQ(a.outcome.won, b.outcome.won);
    EXPECT_EQ(a.outcome.cashAfter, b.outcome.cashAfter);
}

} // namespace

// The first win leaves a ghost; the same stick played again, with that ghost shown, hidden by the
// switch, or with none kept, is the same battle to the bit, and the ghost flies on the run's own
// path and clock: it stays with the airship that flies the very same run.
TEST(GhostRunTest, TheBattleIsTheSameFrameForFrameWithTheGhostShownHiddenOrNeverKept) {
    test::FreshSave save("skyraid-ghost-run");
    for (int32_t level : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        AutoPilot autopilot;
        ReplayRecord record;
        const Flight first = Fly(Folder(save, "first"), level, autopilot, &record);
        ASSERT_TRUE(first.outcome.won) << "the autopilot did not win the level: " << first.outcome.reason;
        EXPECT_FALSE(first.ghostShown) << "a ghost flew before the level was ever won";
        ASSERT_TRUE(first.kept) << "the win left no ghost";
        EXPECT_EQ(first.kept->level, level);
        EXPECT_NEAR(first.kept->seconds, first.outcome.gameSeconds, 3) << "the ghost's time is not the run's";
        const std::string ghost = first.kept->ToJson();
        const std::string file = GhostFileName(level, 1);

        ReplayPilot shown(record);
        const Flight withGhost = Fly(Folder(save, "shown", {{file, ghost}}), level, shown, nullptr);
        ReplayPilot hidden(record);
        const Flight ghostOff =
            Fly(Folder(save, "hidden", {{file, ghost}, {"PlayerSave.settings", "ghost off\n"}}), level,
                hidden, nullptr);

        EXPECT_TRUE(withGhost.ghostShown) << "the next try flew no ghost";
        EXPECT_FALSE(ghostOff.ghostShown) << "the ghost flew with its switch off";
        // Five poses a second, blended: the corners of the run are cut by well under a hull's length (8).
        EXPECT_LT(withGhost.farthestApart, 1.0f) << "the ghost strayed from the run it was recorded from";
        ExpectSameBattle(first, withGhost, "the ghost shown");
        ExpectSameBattle(first, ghostOff, "the ghost hidden");
    }
}

// The ghost is the run of the personal best: a win that is no new best leaves the ghost kept, a new
// best replaces it, and a level with no ghost yet takes the win whatever the bests say.
TEST(GhostRunTest, AWinReplacesTheGhostWhenItIsTheNewPersonalBest) {
    test::FreshSave save("skyraid-ghost-best");
    AutoPilot autopilot;
    ReplayRecord record;
    const Flight first = Fly(Folder(save, "first"), 1, autopilot, &record);
    ASSERT_TRUE(first.kept);
    GhostTrack older = *first.kept;
    older.seconds = 1000; // another run's ghost, told apart by its time
    struct Case {
        const char* what;
        double best;     // the best kept before the run; 0: none
        bool ghostKept;  // a ghost is in the folder before the run
        double expected; // the kept ghost's time after it
    } cases[] = {
        {"a quicker best kept", 1.5, true, 1000},
        {"a slower best kept", 2000, true, first.kept->seconds},
        {"no best kept: the first win", 0, true, first.kept->seconds},
        {"a quicker best but no ghost", 1.5, false, first.kept->seconds},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> files;
        if (c.ghostKept) files.emplace_back(GhostFileName(1, 1), older.ToJson());
        if (c.best > 0) {
            PersonalBests bests;
            bests.Record(PersonalBests::LevelKey(1, 1), c.best, 3);
            files.emplace_back(PersonalBests::kFileName, bests.ToJson());
        }
        ReplayPilot pilot(record);
        const Flight again = Fly(Folder(save, "again-" + std::to_string(++n), files), 1, pilot, nullptr);
        ASSERT_TRUE(again.outcome.won);
        ASSERT_TRUE(again.kept);
        EXPECT_EQ(again.kept->seconds, c.expected);
    }
}

// The pause menu's Ghost switch hides the ghost behind the menu at once, and shows it again; the
// switch is written with the others.
TEST(GhostRunTest, ThePauseMenusGhostSwitchHidesAndShowsTheGhostAtOnce) {
    test::FreshSave save("skyraid-ghost-switch");
    AutoPilot autopilot;
    const Flight first = Fly(Folder(save, "first"), 1, autopilot, nullptr);
    ASSERT_TRUE(first.kept);
    const std::filesystem::path folder = Folder(save, "again", {{GhostFileName(1, 1), first.kept->ToJson()}});
    engine::platform::SetDataFolder(folder);
    StartedLevel level(test::Shipped(), 1, 7);
    ASSERT_EQ(level.error(), "");
    engine::World& world = *level.world();
    auto frames = [&](int n) { level.runtime()->Steps(n, SimSession::kFrameTime); };
    auto click = [&](const std::string& path) {
        engine::GameObject* o = world.Find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on the screen";
        o->GetComponent<engine::ui::Button>()->Click();
    };
    frames(5);
    ASSERT_TRUE(GhostAirship::instance);
    EXPECT_TRUE(GhostAirship::instance->IsShown()) << "the ghost waits at the start with the airship";
    click("Canvas/Hud/PauseButton");
    frames(1);
    const std::string row = "Canvas/PauseMenu/Collection/Card/Ghost/Switch";
    click(row);
    frames(1);
    EXPECT_FALSE(GhostAirship::instance->IsShown()) << "the switch did not hide the ghost";
    EXPECT_TRUE(world.Find(row + "/Off")->activeInHierarchy());
    std::ifstream settings(folder / "PlayerSave.settings");
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_NE(text.str().find("ghost off"), std::string::npos) << text.str();
    click(row);
    frames(1);
    EXPECT_TRUE(GhostAirship::instance->IsShown()) << "the switch did not bring the ghost back";
}

namespace {

// A player who taps Play on the start screen, then leaves the stick to the autopilot: a won battle
// kept from its scene's load, as the window keeps the player's.
class TapPlayThenAutopilot final : public SimPilot {
public:
    engine::vec2 Stick(engine::World& world, int64_t step) override {
        return playing_ ? autopilot_.Stick(world, step) : engine::vec2(0, 0);
    }
    bool PressBigBomb(engine::World& world, int64_t frame) override {
        return playing_ && autopilot_.PressBigBomb(world, frame);
    }
    void BeforeFrame(engine::World& world, engine::input::InputSystem& input, int64_t frame) override {
        finger_.BeforeFrame(frame, input, nullptr);
        playing_ = frame > 90 && StartScreen::instance && !StartScreen::instance->isShown();
    }

private:
    static PlayScript TapPlay() {
        std::string error;
        return *ParsePlayScript("60 tap 360 980\n", "play", error);
    }
    AutoPilot autopilot_;
    ScriptPlayer finger_{TapPlay()};
    bool playing_ = false;
};

} // namespace

// A shared run that was won is watched to its win, and its ghost is what "Beat it" flies beside the
// watcher: the race is against the run handed on.
TEST(GhostRunTest, BeatItFliesTheWatchedRunsWinAsItsGhost) {
    SharedRun run;
    {
        test::FreshSave save("skyraid-ghost-shared");
        StartedLevel scene(test::Shipped(), 0, 1, false);
        ASSERT_EQ(scene.error(), "");
        RunSession runs(*scene.world(), *scene.input(), 41);
        TapPlayThenAutopilot pilot;
        SimSession session(*scene.world(), *scene.input(), pilot);
        const SimOutcome outcome = session.Run(kMostSeconds);
        ASSERT_TRUE(outcome.won) << outcome.reason << " after " << outcome.gameSeconds << " s, "
                                 << outcome.targetsDestroyed << " targets";
        ASSERT_TRUE(runs.finished());
        run = *runs.finished();
    }
    test::FreshSave watchFolder("skyraid-ghost-watching");
    StartedLevel scene(test::Shipped(), 0, 99, false);
    RunSession runs(*scene.world(), *scene.input(), 12345);
    runs.Watch(run);
    IdlePilot nobody;
    SimSession session(*scene.world(), *scene.input(), nobody);
    while (!runs.WatchEnded() && runs.frame() < run.end.frame + int64_t{600}) session.Frame();
    ASSERT_TRUE(runs.WatchEnded());
    ASSERT_TRUE(runs.WatchMatched()) << runs.watchReport();
    EXPECT_TRUE(std::filesystem::exists(watchFolder.folder / GhostFileName(run.level, 1)))
        << "the watched win left no ghost in the watch's folder";
    runs.BeatIt();
    for (int i = 0; i < 5 && runs.frame() != 1; ++i) session.Frame();
    while (runs.Replaying() && runs.frame() < run.battleFrame + 60) session.Frame();
    for (int i = 0; i < 30; ++i) session.Frame();
    ASSERT_TRUE(GhostAirship::instance);
    EXPECT_TRUE(GhostAirship::instance->IsShown()) << "Beat it flies no ghost of the watched run";
    ASSERT_TRUE(GhostAirship::instance->flying());
    EXPECT_NEAR(GhostAirship::instance->flying()->seconds, run.end.frame / 60.0, 5);
}
