// A battle played with fingers on the shipped game, as the window keeps it, is watched back on a
// game of its own to the same end on the same frame; the watch writes nothing of the player's, and
// "Beat it" starts the same layout with the player at the stick.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/PlayScript.h"
#include "app/ScriptPlayer.h"
#include "app/SimLevel.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/airship/PlayerController.h"
#include "game/level/DailyBattlefield.h"
#include "game/level/LevelManager.h"
#include "game/progression/DailyPanel.h"
#include "game/screens/StartScreen.h"
#include "game/share/BuildVersion.h"
#include "game/share/RunLink.h"
#include "game/share/RunSession.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

// Nobody's hands: the run being watched holds the stick.
class HandsOff final : public SimPilot {
public:
    engine::vec2 Stick(engine::World&, int64_t) override { return {0, 0}; }
    bool PressBigBomb(engine::World&, int64_t) override { return false; }
    bool HoldsStick() const override { return false; }
};

// Play, then a thumb swinging the stick about over the first bunkers and a tap on the big bomb,
// until the riflemen get through.
constexpr const char* kFingers = "60 tap 360 980\n"
                                 "120 down 360 1000\n"
                                 "122 move 368 956\n"
                                 "124 move 378 912\n"
                                 "300 move 300 940\n"
                                 "420 move 420 900\n"
                                 "700 tap 610 980\n"
                                 "760 move 350 960\n"
                                 "900 up 350 960\n"
                                 "960 down 360 1000\n"
                                 "970 move 380 930\n"
                                 "1500 tap 610 980\n"
                                 "2400 up 380 930\n";

// From a save after six won levels: the daily card's OK, DAILY, a swing of the stick, then nobody
// steers until the level is lost.
constexpr const char* kDailyFingers = "60 tap 360 707\n"
                                      "90 tap 628 980\n"
                                      "150 down 360 1000\n"
                                      "154 move 378 912\n"
                                      "300 move 300 930\n"
                                      "430 up 300 930\n";

// The battle played by a player's fingers, from the scene's load to its end, as the window keeps it.
SharedRun PlayedRun(uint64_t seed, const char* fingers = kFingers) {
    std::string error;
    std::optional<PlayScript> script = ParsePlayScript(fingers, "fingers", error);
    EXPECT_TRUE(script) << error;
    StartedLevel scene(test::Shipped(), 0, 1, false);
    EXPECT_EQ(scene.error(), "");
    RunSession runs(*scene.world(), *scene.input(), seed);
    ScriptPilot pilot(*script);
    SimSession session(*scene.world(), *scene.input(), pilot);
    SimOutcome outcome = session.Run(180);
    EXPECT_TRUE(outcome.won || outcome.lost) << "the battle ends within three minutes";
    EXPECT_TRUE(runs.finished()) << "an ended battle is kept";
    return runs.finished() ? *runs.finished() : SharedRun();
}

struct Watched {
    bool ended = false, matched = false;
    std::string report;
    // After "Beat it": the battle started by the run's own presses, on the run's level and seed.
    bool beatItStarted = false;
    int32_t beatItLevel = 0;
    bool beatItKept = false; // the player's own try is kept, to be handed on in turn
    // The balance and the tutorial as each battle began: Beat it starts from what the run started from.
    std::string watchStart, beatItStart;
};

std::string BattleStart() {
    GameManager* game = GameManager::instance.Get();
    engine::GameObject* lesson = engine::World::Current().Find("Tutorial");
    LevelManager* levels = LevelManager::instance.Get();
    return "cash " + std::to_string(game ? game->Currency() : -1.0f) + ", tutorial " +
           (lesson && lesson->activeInHierarchy() ? "on" : "off") + ", layout " +
           std::to_string(levels ? levels->levelNumber : -1);
}

// `run` watched on a game of its own, in a data folder of the watch's own; then "Beat it".
Watched Watch(const SharedRun& run) {
    StartedLevel scene(test::Shipped(), 0, 99, false);
    RunSession runs(*scene.world(), *scene.input(), 12345);
    runs.Watch(run);
    HandsOff nobody;
    SimSession session(*scene.world(), *scene.input(), nobody);
    std::string watchStart;
    while (!runs.WatchEnded() && runs.frame() < run.end.frame + int64_t{7200}) {
        session.Frame();
        if (runs.frame() == run.battleFrame + 1) watchStart = BattleStart();
    }
    Watched w;
    w.ended = runs.WatchEnded();
    w.matched = runs.WatchMatched();
    w.report = runs.watchReport();
    w.watchStart = watchStart;
    if (!w.ended) return w;
    runs.BeatIt();
    for (int i = 0; i < 5 && runs.frame() != 1; ++i) session.Frame(); // the scene loads again
    while (runs.Replaying() && runs.frame() < run.battleFrame + 60) session.Frame();
    w.beatItStart = BattleStart();
    for (int i = 0; i < 30; ++i) session.Frame();
    w.beatItStarted = StartScreen::instance && !StartScreen::instance->isShown() && !runs.Replaying();
    if (GameManager* game = GameManager::instance.Get()) w.beatItLevel = game->levelNo;
    // Nobody at the stick: a minute later the try is lost, and kept.
    for (int i = 0; i < 60 * 80 && !runs.finished(); ++i) session.Frame();
    w.beatItKept = runs.finished() && runs.finished()->seed == run.seed;
    return w;
}

} // namespace

TEST(WatchRunTest, AFingerPlayedBattleIsWatchedToTheSameEndOnTheSameFrame) {
    SharedRun run;
    {
        test::FreshSave save("skyraid-watch-played");
        run = PlayedRun(77);
    }
    ASSERT_FALSE(run.end.result.empty());
    EXPECT_EQ(run.build, BuildVersion());
    EXPECT_EQ(run.level, 1);
    EXPECT_GT(run.battleFrame, 0);
    EXPECT_GE(run.clicks.size(), 3u) << "Play and two big bombs";
    EXPECT_GE(run.steps.changes().size(), 6u) << "the stick swung about";
    // Through its link, as a browser hands it on.
    std::string error;
    std::optional<SharedRun> linked = RunFromLinkFragment(RunLinkFragment(run), BuildVersion(), error);
    ASSERT_TRUE(linked) << error;

    test::FreshSave watchFolder("skyraid-watch-watching");
    Watched watched = Watch(*linked);
    EXPECT_TRUE(watched.ended);
    EXPECT_TRUE(watched.matched) << watched.report;
    EXPECT_TRUE(watched.beatItStarted) << "Beat it starts the run's battle and hands the stick over";
    EXPECT_EQ(watched.beatItLevel, run.level);
    EXPECT_EQ(watched.beatItStart, watched.watchStart);
    EXPECT_TRUE(watched.beatItKept) << "the player's own try on the layout is kept to be handed on";
}

// The day's battlefield is drawn from the date: a daily run watched on another day is the day's it
// was flown on, not the watcher's.
TEST(WatchRunTest, ADailyRunWatchedAnotherDayIsTheDayItWasFlown) {
    SharedRun run;
    DailyPanel::dateOverride = daily::ParseDate("2027-01-04");
    {
        test::FreshSave save("skyraid-watch-daily");
        std::filesystem::copy_file(SKYRAID_DOCS_DIR "/scripts/daily.save", save.folder / "PlayerSave.save");
        run = PlayedRun(79, kDailyFingers);
    }
    ASSERT_FALSE(run.end.result.empty());
    EXPECT_EQ(run.Carried("date"), "2027-01-04");
    // The watcher's day: the first after it that draws another of the band's layouts.
    const DailyDate flown = *daily::ParseDate("2027-01-04");
    const int32_t reached = 7, layouts = 12; // the save's level, the shipped layouts
    DailyDate later = flown;
    for (int64_t day = daily::DayNumber(flown) + 1; day < daily::DayNumber(flown) + 60; ++day) {
        later = daily::FromDayNumber(day);
        if (daily::LayoutIndex(later, reached, layouts) != daily::LayoutIndex(flown, reached, layouts)) break;
    }
    ASSERT_NE(daily::LayoutIndex(later, reached, layouts), daily::LayoutIndex(flown, reached, layouts));
    DailyPanel::dateOverride = later;
    test::FreshSave watchFolder("skyraid-watch-watching");
    Watched watched = Watch(run);
    DailyPanel::dateOverride.reset();
    EXPECT_TRUE(watched.matched) << watched.report;
    EXPECT_NE(
        watched.watchStart.find("layout " + std::to_string(daily::LayoutIndex(flown, reached, layouts))),
        std::string::npos)
        << watched.watchStart;
}

// A run is the same game whatever screen it is watched on: a phone's run watched on a landscape
// desktop window ends as it was played.
TEST(WatchRunTest, ARunWatchedOnAnotherScreenEndsAsPlayed) {
    SharedRun run;
    {
        test::FreshSave save("skyraid-watch-played");
        run = PlayedRun(80);
    }
    ASSERT_FALSE(run.end.result.empty());
    const int width = engine::Screen::width, height = engine::Screen::height;
    engine::Screen::width = 1280, engine::Screen::height = 720;
    test::FreshSave watchFolder("skyraid-watch-watching");
    Watched watched = Watch(run);
    engine::Screen::width = width, engine::Screen::height = height;
    EXPECT_TRUE(watched.matched) << watched.report;
}

// A run that is not the one it says (its stick changed after it was kept) does not end as recorded,
// and the watch says so rather than pretending.
TEST(WatchRunTest, AWatchThatGoesAnotherWaySaysSo) {
    SharedRun run;
    {
        test::FreshSave save("skyraid-watch-played");
        run = PlayedRun(78);
    }
    ASSERT_FALSE(run.end.result.empty());
    // The thumb's swings mirrored: the airship goes the other way round the field.
    StickTrack mirrored;
    for (size_t i = 0; i < run.steps.size(); ++i) mirrored.push_back(run.steps[i] * engine::vec2(-1, 1));
    run.steps = mirrored;
    test::FreshSave watchFolder("skyraid-watch-watching");
    Watched watched = Watch(run);
    ASSERT_TRUE(watched.ended) << "the mirrored run ends too";
    EXPECT_FALSE(watched.matched);
    EXPECT_NE(watched.report.find("it was played to " + run.end.ToString()), std::string::npos)
        << watched.report;
}
