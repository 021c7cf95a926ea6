// The game going to the background and coming back, as the platform reports it: when it counts as
// away, and what going away does (pause, save at once, reminders) and coming back undoes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/support/TempFolder.h"
#include "app/AppLife.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Notifications.h"
#include "game/notifications/NotificationsController.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileSystem.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveXml.h"
#include "game/state/GameManager.h"

namespace {

using R = AppLife::Reason;

struct Report {
    enum Kind { Set, Clear, Shown } kind;
    R reason = R::Unfocused;
};

struct LifeCase {
    const char* name;
    std::vector<Report> reports;
    std::vector<bool> awayAfterEach;
};

TEST(AppLifeTest, AwayWhileAnyReasonHolds) {
    const std::vector<LifeCase> cases = {
        {"focus lost and found", {{Report::Set, R::Unfocused}, {Report::Clear, R::Unfocused}}, {true, false}},
        {"minimised: the focus coming back alone does not resume",
         {{Report::Set, R::Hidden},
          {Report::Set, R::Unfocused},
          {Report::Clear, R::Unfocused},
          {Report::Shown}},
         {true, true, true, false}},
        {"restored with no focus event (no window manager): in front again",
         {{Report::Set, R::Unfocused}, {Report::Set, R::Hidden}, {Report::Shown}},
         {true, true, false}},
        {"suspended by the phone: only its return resumes",
         {{Report::Set, R::Suspended},
          {Report::Shown},
          {Report::Clear, R::Unfocused},
          {Report::Clear, R::Suspended}},
         {true, true, true, false}},
        {"shown while in front changes nothing",
         {{Report::Shown}, {Report::Clear, R::Unfocused}},
         {false, false}},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppLife life;
        std::vector<bool> away;
        for (const Report& r : c.reports) {
            bool before = life.away();
            bool changed =
                r.kind == Report::Shown ? life.Shown() : life.Report(r.reason, r.kind == Report::Set);
            EXPECT_EQ(changed, before != life.away());
            away.push_back(life.away());
        }
        EXPECT_EQ(away, c.awayAfterEach);
    }
}

constexpr float kFrame = 1.0f / 60;

// A level scene with the managers that take part: game state, save, reminders.
struct AwayScene : ::testing::Test {
    testdata::TempFolder folder;
    engine::notifications::TimePoint now{std::chrono::hours(24 * 20000)};
    std::shared_ptr<engine::notifications::MemoryService> reminders =
        std::make_shared<engine::notifications::MemoryService>([this] { return now; });
    engine::World world;
    GameManager* game = nullptr;
    SaveManager* save = nullptr;

    void SetUp() override {
        engine::platform::SetDataFolder(folder.path());
        engine::notifications::SetService(reminders);
        world.RegisterScene("level", [](engine::World& w) {
            w.CreateObject("GameManager")->AddComponent<GameManager>();
            engine::CreationScope scope(w);
            SaveManager* manager = w.CreateObject("SaveManager")->AddComponent<SaveManager>();
            manager->activeSave.saveName = "PlayerSave";
            manager->activeSave.playerSaveData.emplace();
            w.CreateObject("NotificationsController")->AddComponent<NotificationsController>();
        });
        world.LoadSceneNow("level");
        game = GameManager::instance.Get();
        save = SaveManager::instance.Get();
        ASSERT_TRUE(game && save);
    }
    void TearDown() override {
        engine::time::SetScale(1);
        engine::notifications::SetService(nullptr);
        engine::platform::SetDataFolder({});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    PlayerSaveData OnDisk() const {
        std::string bytes;
        RealFileSystem().ReadAll(folder / "PlayerSave.save", bytes);
        SaveReadResult read = ReadSaveXml(bytes);
        EXPECT_TRUE(read.ok());
        return read.data.playerSaveData.value_or(PlayerSaveData{});
    }
};

TEST_F(AwayScene, GoingAwayPausesSavesAtOnceAndLeavesTheReminders) {
    Frames(2);
    save->Load();
    game->GetCash(250); // its save waits 0.2 s of game time: a paused game would never write it
    SendAway(world, nullptr, true);
    EXPECT_EQ(engine::time::Scale(), 0);
    EXPECT_FALSE(game->gameInputEnabled);
    EXPECT_EQ(OnDisk().currency, game->Currency()); // the phone may end the app now: nothing is lost
    EXPECT_EQ(reminders->PendingList().size(), 4u);
    EXPECT_TRUE(engine::Mixer::Current().Mute());

    SendAway(world, nullptr, false);
    EXPECT_FALSE(engine::Mixer::Current().Mute()); // the player's sound is on
    EXPECT_EQ(engine::time::Scale(), 1);
    EXPECT_TRUE(game->gameInputEnabled);
    EXPECT_TRUE(reminders->PendingList().empty());
}

// Closing mid-level: the cash and the level reached before it are on disk; the level itself starts
// over (its run was never written).
TEST_F(AwayScene, ClosingMidLevelKeepsEarlierProgress) {
    Frames(2);
    save->Load();
    game->levelNo = 4;
    game->levelNoText = 4;
    save->Save();                   // the last win
    game->GetCash(80);              // earned in the unfinished run
    SendAway(world, nullptr, true); // the window closes
    PlayerSaveData disk = OnDisk();
    EXPECT_EQ(disk.levelNo, 4);
    EXPECT_EQ(disk.currency, game->Currency());
}

TEST_F(AwayScene, BackWithTheSoundSwitchedOffStaysSilent) {
    game->IsSoundOn(false);
    SendAway(world, nullptr, true);
    EXPECT_TRUE(engine::Mixer::Current().Mute());
    SendAway(world, nullptr, false);
    EXPECT_FALSE(engine::Mixer::Current().BusOn(engine::Bus::Effects)) << "the sound came back on";
    game->IsSoundOn(true);
}

TEST_F(AwayScene, AnUnreadSaveIsNotOverwrittenByGoingAway) {
    save->hasLoaded = false;
    std::filesystem::remove(folder / "PlayerSave.save");
    SendAway(world, nullptr, true);
    EXPECT_FALSE(std::filesystem::exists(folder / "PlayerSave.save"));
    SendAway(world, nullptr, false);
}

} // namespace
