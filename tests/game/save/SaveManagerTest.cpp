// The save manager in a scene: first start, loading into the game state, the delayed save, pausing,
// bad files, and the unit upgrades.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "FaultyFileSystem.h"
#include "SaveTestData.h"
#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/level/LevelManager.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveXml.h"
#include "game/state/GameManager.h"
#include "tests/support/TestTypes.h"

using namespace engine;

namespace {

// The frame counts in the tests follow from this step: 12 frames make the 0.2 s after which a
// delayed save is written.
constexpr float kFrame = 1.0f / 60;
// The components below append to this list as they are started, and they have no link to the
// fixture, so it is global. It outlives a test and is therefore cleared in SetUp.
std::vector<std::string> gCalls;

// Stand-ins for the level's parts that are not in the tree yet, reached by their registered names.
struct ProgressBar : Component {
    void Starter() {
        bool levelSpawned = LevelManager::instance && LevelManager::instance->hasSpwaned;
        gCalls.push_back(levelSpawned ? "LevelManager" : "LevelManager not started");
        gCalls.push_back("ProgressBar");
    }
};
struct BombLoader : Component {
    void Starter() { gCalls.push_back("BombLoader"); }
};
struct PlayerController : Component {
    void Starter() { gCalls.push_back("PlayerController"); }
};
struct PlayTimeCounter : Component {
    void Starter() { gCalls.push_back("PlayTimeCounter"); }
};
struct GameLevelsMap : Component {
    void StartMapView() { gCalls.push_back("GameLevelsMap"); }
};
// Starts with three entries so that emptying the list through its registered field can be seen.
struct BunkersManager : Component {
    std::vector<int32_t> bunkerControllers{1, 2, 3};
};
// The string is the name under which the action is found, so it must match what the caller asks
// for, whatever the C++ method is called.
SKY_REGISTER_COMPONENT(ProgressBar) {
    r.Action("Starter", &ProgressBar::Starter);
}
SKY_REGISTER_COMPONENT(BombLoader) {
    r.Action("Starter", &BombLoader::Starter);
}
SKY_REGISTER_COMPONENT(PlayerController) {
    r.Action("Starter", &PlayerController::Starter);
}
SKY_REGISTER_COMPONENT(PlayTimeCounter) {
    r.Action("Starter", &PlayTimeCounter::Starter);
}
SKY_REGISTER_COMPONENT(GameLevelsMap) {
    r.Action("StartMapView", &GameLevelsMap::StartMapView);
}
// Registers a field and not an action, because the reset changes the list itself and calls no
// method here.
SKY_REGISTER_COMPONENT(BunkersManager) {
    r.Field("bunkerControllers", &BunkersManager::bunkerControllers);
}

// The stand-ins' list; the game's own types these tests need are listed below.
void RegisterStandIns() {
    SKY_COMPONENT(ProgressBar);
    SKY_COMPONENT(BombLoader);
    SKY_COMPONENT(PlayerController);
    SKY_COMPONENT(PlayTimeCounter);
    SKY_COMPONENT(GameLevelsMap);
    SKY_COMPONENT(BunkersManager);
}

} // namespace

// Not the whole game's list: its level parts would take the stand-ins' names.
static void RegisterTypes() {
    SKY_RECORD(PlayerSaveData);
    SKY_RECORD(SaveData);
    SKY_COMPONENT(SaveManager);
    SKY_COMPONENT(GameManager);
    SKY_COMPONENT(LevelManager);
    RegisterStandIns();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);

namespace {

// Members are destroyed in reverse order, so the world goes before the file system that its save
// manager points to. Keep world declared after files, logged and folder.
struct SaveManagerTest : ::testing::Test {
    testdata::TempFolder folder;
    testdata::FaultyFileSystem files;
    std::vector<std::string> logged;
    World world;
    GameManager* game = nullptr;
    SaveManager* save = nullptr;

    // The data folder and the log sink are in place before the scene is loaded, so what the
    // managers do while they are created already uses the temporary folder and is logged here.
    void SetUp() override {
        gCalls.clear();
        platform::SetDataFolder(folder.path());
        log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
        world.RegisterScene("level", [this](World& w) { BuildScene(w); });
        world.LoadSceneNow("level");
        // The pointers are taken once the scene exists, because the managers set their instances
        // as they are created.
        game = GameManager::instance.Get();
        save = SaveManager::instance.Get();
    }
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed, or
    // a later log line would use a dead object.
    void TearDown() override {
        log::SetSink({});
        platform::SetDataFolder({});
    }

    // The managers as a level scene authors them; the persistent ones keep their first copy.
    void BuildScene(World& w) {
        // This runs again when the scene is reloaded. GameManager::OnCreate then finds an instance
        // already set and destroys the new object.
        w.CreateObject("GameManager")->AddComponent<GameManager>();
        {
            CreationScope scope(w);
            SaveManager* manager = w.CreateObject("SaveManager")->AddComponent<SaveManager>();
            manager->activeSave.saveName = "PlayerSave";
            // Puts in a default player record, since the tests reach through playerSaveData
            // without checking that it holds one.
            manager->activeSave.playerSaveData.emplace();
            // Sends the manager's file work through the faulty file system, which counts its
            // writes and can make them fail. The tests prepare files through the real one, so
            // their own writes are not counted.
            manager->fileSystem = &files;
        }
        GameObject* level = w.CreateObject("Level");
        level->AddComponent<LevelManager>()->isLevelSpawned = false; // the scene holds its own layout
        level->AddComponent<ProgressBar>();
        level->AddComponent<BombLoader>();
        level->AddComponent<PlayerController>();
        level->AddComponent<PlayTimeCounter>();
        level->AddComponent<GameLevelsMap>();
        level->AddComponent<BunkersManager>();
    }

    std::filesystem::path File() const { return folder / "PlayerSave.save"; }
    // Parses what is really on disk, past any read failure switched on in files. A file that does
    // not parse is recorded as a failure and the test goes on.
    SaveData OnDisk() const {
        std::string bytes;
        RealFileSystem().ReadAll(File(), bytes);
        SaveReadResult read = ReadSaveXml(bytes);
        EXPECT_TRUE(read.ok());
        return read.data;
    }
    // Time is simulated at a fixed step, so 600 frames are ten seconds of game time without any
    // waiting.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
    void CheckStartsWithoutWriting();
    void CheckBadFileIsKeptAndTheGameStarts(const std::string& bad);
    void CheckUnreadableSaveIsLeftAlone(const std::function<void()>& make, const char* reason);
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename().string().find(".bad-") != std::string::npos)
                names.push_back(e.path().filename());
        return names;
    }
};

} // namespace

TEST_F(SaveManagerTest, FirstStartWritesTheRecordWithTheGameSwitchesAndLoadsIt) {
    ASSERT_NE(game, nullptr);
    ASSERT_NE(save, nullptr);
    // The expected amount on disk is this one, which shows that the game's state is copied into
    // the record before the first write.
    game->_currency = 75;
    save->Load();
    EXPECT_TRUE(save->hasLoaded);
    ASSERT_TRUE(std::filesystem::exists(File()));
    SaveData disk = OnDisk();
    EXPECT_TRUE(disk.playerSaveData->isSoundOn); // the game's switches are on by default
    EXPECT_TRUE(disk.playerSaveData->isHapticOn);
    EXPECT_EQ(disk.playerSaveData->currency, 75.0f);
    // Loading with no file saves once and then loads that file, with no second write on the way.
    EXPECT_EQ(files.writes, 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"PlayTimeCounter", "GameLevelsMap"}));
}

// Saving disabled or the level lost before any file exists: loading and saving would call each
// other for ever; the game goes on from the record it has.
void SaveManagerTest::CheckStartsWithoutWriting() {
    // A number to recognise: finding 6 in the game afterwards shows that the record in memory was
    // applied, since there was no file to read.
    save->activeSave.playerSaveData->levelNo = 6;
    save->Load();
    EXPECT_TRUE(save->hasLoaded);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The counter goes up even for a write that fails, so 0 means that none was tried.
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(game->levelNo, 6);
    EXPECT_FALSE(game->isSoundOn); // the record's default
    EXPECT_EQ(gCalls, (std::vector<std::string>{"PlayTimeCounter", "GameLevelsMap"}));
}

TEST_F(SaveManagerTest, SavingDisabledBeforeAnyFileStartsFromTheRecordInMemory) {
    game->saveDisabled = true;
    CheckStartsWithoutWriting();
}

TEST_F(SaveManagerTest, LevelLostBeforeAnyFileStartsFromTheRecordInMemory) {
    // The field is set directly because the HasLost method also asks the save manager to save,
    // which would disturb the start being tested.
    game->hasLost = true;
    CheckStartsWithoutWriting();
}

TEST_F(SaveManagerTest, LoadingAppliesTheFileToTheGameState) {
    SaveData data = testdata::DefaultRecord();
    data.playerSaveData->isSoundOn = true;
    data.playerSaveData->levelNo = 5;
    data.playerSaveData->levelNoText = 5;
    data.playerSaveData->currency = 1250;
    data.playerSaveData->SavedBunkers = {4, 5};
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), File(), data).has_value());
    // Both switches start opposite to the file, which has sound on and haptics off, so each has to
    // change for the checks to pass.
    game->isSoundOn = false;
    game->isHapticOn = true;
    save->Load();
    EXPECT_TRUE(save->hasLoaded);
    EXPECT_TRUE(game->isSoundOn);
    EXPECT_FALSE(game->isHapticOn);
    EXPECT_EQ(game->levelNo, 5);
    EXPECT_EQ(game->levelNoText, 5);
    EXPECT_EQ(game->Currency(), 1250.0f);
    // Loading a file that exists must not write it back.
    EXPECT_EQ(files.writes, 0);

    save->Save(); // every written file has empty bunker lists
    // The file held the bunkers 4 and 5 before, so the empty list shows that saving drops them and
    // does not carry them over.
    EXPECT_TRUE(OnDisk().playerSaveData->SavedBunkers.empty());
}

TEST_F(SaveManagerTest, FileWithoutPlayerRecordLoadsWithSoundAndHapticsOff) {
    ASSERT_FALSE(
        RealFileSystem().WriteAll(File(), testdata::ReadDataFile("no-player.save"), false).has_value());
    save->Load();
    // The file has no player part, yet a record must be there after loading, filled with defaults,
    // because the game state is copied from it.
    ASSERT_TRUE(save->activeSave.playerSaveData.has_value());
    EXPECT_TRUE(SameBits(*save->activeSave.playerSaveData, PlayerSaveData{}));
    EXPECT_FALSE(game->isSoundOn);
    EXPECT_FALSE(game->isHapticOn);
}

// Shared by the tests with broken files. It leaves exactly one line in the log, which a caller can
// look at afterwards.
void SaveManagerTest::CheckBadFileIsKeptAndTheGameStarts(const std::string& bad) {
    ASSERT_FALSE(RealFileSystem().WriteAll(File(), bad, false).has_value());
    // Marks the record in memory, so the 3 found later in the game and in the fresh file must come
    // from it and not from the bad file.
    save->activeSave.playerSaveData->levelNo = 3;
    save->Load();
    EXPECT_TRUE(save->hasLoaded);
    EXPECT_EQ(game->levelNo, 3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"PlayTimeCounter", "GameLevelsMap"}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(File().string()), std::string::npos) << logged[0];

    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().filename().string().find(".bad-") != std::string::npos) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    std::string bytes;
    RealFileSystem().ReadAll(kept[0], bytes);
    // Being kept aside must not change the bytes.
    EXPECT_EQ(bytes, bad);

    save->Save(); // a fresh file takes its place; the bad one stays
    EXPECT_EQ(OnDisk().playerSaveData->levelNo, 3);
    EXPECT_TRUE(std::filesystem::exists(kept[0]));
}

TEST_F(SaveManagerTest, TruncatedFileIsKeptAsideAndTheGameStarts) {
    const std::string golden = testdata::ReadDataFile("default.save");
    CheckBadFileIsKeptAndTheGameStarts(golden.substr(0, golden.size() / 2));
}

TEST_F(SaveManagerTest, GarbageFileIsKeptAsideAndTheGameStarts) {
    // The literal is split after \x7F because the E that follows is a hex digit and would be read
    // as part of the escape. The length is passed so that the zero bytes do not end the string.
    CheckBadFileIsKeptAndTheGameStarts(std::string("\x7F"
                                                   "ELF\x02\x01\x01\0\0 garbage",
                                                   16));
}

TEST_F(SaveManagerTest, UnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    ASSERT_FALSE(RealFileSystem().WriteAll(File(), "<SaveData><playerSaveData>", false).has_value());
    // The broken file can then not be moved aside, so it stays at the path where the next save
    // would go.
    files.failRename = true;
    save->Load();
    EXPECT_TRUE(save->hasLoaded);
    // This save has to be dropped, even though loading has finished and the game runs as usual.
    save->Save();
    std::string bytes;
    RealFileSystem().ReadAll(File(), bytes);
    EXPECT_EQ(bytes, "<SaveData><playerSaveData>");
    EXPECT_EQ(files.writes, 0);
}

TEST_F(SaveManagerTest, DelayedSaveRequestsWithinPointTwoSecondsMakeOneWrite) {
    save->Load();
    // Loading has already written once in this empty folder, so the checks count from here.
    int before = files.writes;
    // The requests come at frames 0, 2, 4, 6 and 8, all of them inside the wait that the first one
    // started.
    for (int i = 0; i < 5; ++i) {
        save->AsynchronousSave();
        Frames(2);
    }
    EXPECT_EQ(files.writes, before); // 10 frames: not yet 0.2 s after the first request
    // That makes 12 frames since the first request. If later requests restarted the wait, the
    // write would not come before frame 20.
    Frames(2);
    EXPECT_EQ(files.writes, before + 1);
    // The flag has to be cleared after the write, or the request further down could not start a
    // new wait.
    EXPECT_FALSE(save->_asynchronousSave);
    // Long enough for a second write to show up if the four later requests had been queued.
    Frames(30);
    EXPECT_EQ(files.writes, before + 1);
    save->AsynchronousSave();
    Frames(12);
    EXPECT_EQ(files.writes, before + 2);
}

TEST_F(SaveManagerTest, DelayedSaveIsHeldWhilePausedAndWrittenAfterResume) {
    save->Load();
    int before = files.writes;
    save->AsynchronousSave();
    // The wait runs on scaled time, so at scale 0 even ten seconds of frames do not bring the
    // write nearer.
    time::SetScale(0);
    Frames(600);
    EXPECT_EQ(files.writes, before);
    time::SetScale(1);
    // The full 12 frames are run after resuming, which is enough wherever the wait stood when it
    // was paused.
    Frames(12);
    EXPECT_EQ(files.writes, before + 1);
}

TEST_F(SaveManagerTest, DelayedSaveSurvivesASceneReload) {
    save->Load();
    int before = files.writes;
    game->_currency = 500;
    save->AsynchronousSave();
    // Builds the scene again, with a second save manager in it. The request is held by the first
    // one, which has to survive for the write to happen.
    world.ReloadActiveScene();
    Frames(14);
    // The same object must still be the instance, and the copy from the reloaded scene must be
    // gone.
    EXPECT_EQ(SaveManager::instance.Get(), save);
    EXPECT_EQ(world.FindObjectsOfType<SaveManager>().size(), 1u);
    EXPECT_EQ(files.writes, before + 1);
    EXPECT_EQ(OnDisk().playerSaveData->currency, 500.0f);
}

TEST_F(SaveManagerTest, NothingIsWrittenWhileTheLevelIsLostAndTheRestartWritesIt) {
    save->Load();
    int before = files.writes;
    game->_currency = 320;
    // Setting the flag already calls Save, and the next line calls it again. Both come after
    // hasLost is true, so neither may write.
    game->HasLost(true);
    save->Save();
    EXPECT_EQ(files.writes, before);
    // The method stores false before it calls Save, so this same call writes the file. With the
    // order reversed, the write would be refused.
    game->HasLost(false);
    EXPECT_EQ(files.writes, before + 1);
    EXPECT_EQ(OnDisk().playerSaveData->currency, 320.0f);
}

TEST_F(SaveManagerTest, DeletingTheFileKeepsTheRecordAndTheNextSaveWritesANewOne) {
    save->Load();
    save->activeSave.playerSaveData->BombLevel = 4;
    save->DeleteSaveData();
    EXPECT_FALSE(std::filesystem::exists(File()));
    // Deleting concerns the file alone. The level set above has to stay in memory, because the
    // next save writes from there.
    EXPECT_EQ(save->activeSave.playerSaveData->BombLevel, 4);
    // With no file left, a second delete has to pass quietly and must not stop the save that
    // follows.
    save->DeleteSaveData(); // nothing left to delete
    save->Save();
    EXPECT_EQ(OnDisk().playerSaveData->BombLevel, 4);
}

TEST_F(SaveManagerTest, SecondLoadStartsTheLevelInOrder) {
    // Each part depends on its turn: the first entry is written by the progress bar, and just when
    // the level manager has already spawned the level.
    save->SecondLoad();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"LevelManager", "ProgressBar", "BombLoader", "PlayerController"}));
}

TEST_F(SaveManagerTest, ResetAllProgressDatasEmptiesTheBunkerRoster) {
    save->ResetAllProgressDatas();
    EXPECT_TRUE(world.FindObjectOfType<BunkersManager>()->bunkerControllers.empty());
}

TEST_F(SaveManagerTest, UnitLevelsAndDamageFollowTheSoldierType) {
    PlayerSaveData& p = *save->activeSave.playerSaveData;
    // The eight values differ within their group, so a mix-up between two units shows as a wrong
    // number and not as a match by chance.
    p.Turret_1_level = 11, p.Turret_2_level = 12, p.Turret_3_level = 13, p.Turret_4_level = 14;
    p.mafia_1_damage = 1, p.mafia_2_damage = 2, p.mafia_3_damage = 3, p.mafia_4_damage = 4;
    struct Row {
        SoldierType type;
        int32_t level;
        float damage;
    };
    const Row rows[] = {
        {SoldierType::Ak47, 11, 1},  {SoldierType::RocketLauncher, 12, 2}, {SoldierType::Type3, 13, 3},
        {SoldierType::Type4, 14, 4}, {SoldierType::None, 14, 3}, // the level of the fourth unit, the damage
                                                                 // of the third
    };
    for (const Row& row : rows) {
        // Levels and damages are looked up by separate methods with different fallbacks, which is
        // why the None row expects 14 and 3, values of two different units.
        EXPECT_EQ(save->GetTurrentLevel(row.type), row.level) << static_cast<int>(row.type);
        EXPECT_EQ(save->GetTurrent(row.type), row.damage) << static_cast<int>(row.type);
    }
}

TEST_F(SaveManagerTest, UpgradingAUnitRaisesItsLevelAndDamageAndSavesLater) {
    save->Load();
    int before = files.writes;
    save->UpgradeTurrent(SoldierType::Ak47);
    save->UpgradeTurrent(SoldierType::Type4);
    const PlayerSaveData& p = *save->activeSave.playerSaveData;
    EXPECT_EQ(p.Turret_1_level, 2);
    // Compared as bits, so the product must be computed in float exactly like this: 25.3125 times
    // 1.2 is about 30.375.
    EXPECT_EQ(engine::BitCast<uint32_t>(p.mafia_1_damage), engine::BitCast<uint32_t>(25.3125f * 1.2f));
    EXPECT_EQ(p.Turret_4_level, 2);
    EXPECT_EQ(p.mafia_4_damage, 300.0f * 1.2f);
    // A unit that was not upgraded keeps its level.
    EXPECT_EQ(p.Turret_2_level, 1);
    Frames(12);
    // Two upgrades within the wait share one delayed write.
    EXPECT_EQ(files.writes, before + 1);
    EXPECT_EQ(OnDisk().playerSaveData->Turret_1_level, 2);
}

TEST_F(SaveManagerTest, UpgradingNoUnitChangesNothingButStillSaves) {
    save->Load();
    int before = files.writes;
    // A copy and not a reference, or the comparison below would hold the record against itself.
    const PlayerSaveData untouched = *save->activeSave.playerSaveData;
    save->UpgradeTurrent(SoldierType::None);
    EXPECT_TRUE(SameBits(*save->activeSave.playerSaveData, untouched));
    Frames(12);
    EXPECT_EQ(files.writes, before + 1);
}

TEST_F(SaveManagerTest, ASaveNameThatIsAPathFallsBackToTheDefaultName) {
    save->activeSave.saveName = "../../outside";
    save->Load();
    // The manager must still save, under the default name and inside the data folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "PlayerSave.save"));
    // Two steps up from the data folder is where the name would lead if it were joined to the path
    // as it stands.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path().parent_path() / "outside.save"));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("not a plain file name"), std::string::npos) << logged[0];
}

TEST_F(SaveManagerTest, TheFirstRecordIsAuthoredThroughTheRegistry) {
    const ComponentType* type = Registry::Get().FindComponent("SaveManager");
    ASSERT_NE(type, nullptr);
    const FieldDesc* active = type->FindField("activeSave");
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->type->kind, ValueKind::Record);
    const RecordDesc& record = *active->type->record;
    const FieldDesc* name = record.FindField("saveName");
    const FieldDesc* player = record.FindField("playerSaveData");
    ASSERT_TRUE(name && player);

    SaveData authored;
    *static_cast<std::string*>(name->access(&authored)) = "Slot1";
    const RecordDesc& fields = *player->type->record;
    ASSERT_EQ(fields.fields.size(), 27u);
    void* playerData = player->access(&authored);
    *static_cast<float*>(fields.FindField("AirShipSpeed")->access(playerData)) = 6.5f;
    EXPECT_EQ(authored.saveName, "Slot1");
    EXPECT_EQ(authored.playerSaveData->AirShipSpeed, 6.5f);

    // The registry lists the fields in the file's order.
    std::vector<std::string> order, fileOrder;
    for (const FieldDesc& f : fields.fields) order.push_back(f.name);
    const PlayerSaveData fresh;
    ForEachField(fresh, [&](const char* n, const auto&) { fileOrder.push_back(n); });
    EXPECT_EQ(order, fileOrder);
}

// --- Saves the system cannot give us --------------------------------------------------------------------

// What the save path is, to show it is exactly as it was: the kind of node and, for a file, its bytes.
std::string Describe(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "missing";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISCHR(info.st_mode)) return "device";
    if (S_ISDIR(info.st_mode)) return "folder";
    std::string bytes;
    RealFileSystem().ReadAll(path, bytes);
    return "file: " + bytes;
}

// A save that cannot be read because of the system, not because of what it holds: it is never
// moved aside nor written over; the game says why, goes on from its own record and saves nothing.
void SaveManagerTest::CheckUnreadableSaveIsLeftAlone(const std::function<void()>& make, const char* reason) {
    // The node has to exist before the description is taken, because that description is what the
    // path is compared with at the end.
    make();
    const std::string before = Describe(File());
    save->activeSave.playerSaveData->levelNo = 3;
    save->Load();
    EXPECT_TRUE(save->hasLoaded);
    EXPECT_EQ(game->levelNo, 3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"PlayTimeCounter", "GameLevelsMap"}));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find(File().string()), std::string::npos) << logged[0];
    // The reason has to be in the first line logged, so that the cause comes before anything a
    // later save may add.
    EXPECT_NE(logged[0].find(reason), std::string::npos) << logged[0];
    // Gives the saves below something new to store, so leaving the file alone is not just a matter
    // of nothing having changed.
    game->_currency = 900;
    save->Save();
    save->AsynchronousSave();
    // More than the 12 frames a delayed save waits, so a request that had been accepted would have
    // been written by now.
    Frames(20);
    EXPECT_EQ(files.writes, 0);
    EXPECT_EQ(Describe(File()), before);
    // Being kept aside is for files with bad content. This one may hold a good save that can be
    // read another time.
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SaveManagerTest, ASaveThatCannotBeReadForAnInputOutputErrorIsLeftAlone) {
    CheckUnreadableSaveIsLeftAlone(
        [&] {
            ASSERT_FALSE(WriteSaveFile(RealFileSystem(), File(), testdata::DefaultRecord()).has_value());
            // Switched on after the good save was written. Its content is fine, so moving it aside
            // would take the player's progress away.
            files.failRead = "cannot read: Input/output error";
        },
        "Input/output error");
}

TEST_F(SaveManagerTest, ASaveThatMayNotBeOpenedIsLeftAlone) {
    CheckUnreadableSaveIsLeftAlone(
        [&] {
            ASSERT_FALSE(WriteSaveFile(RealFileSystem(), File(), testdata::DefaultRecord()).has_value());
            files.failRead = "cannot open: Permission denied";
        },
        "Permission denied");
}

TEST_F(SaveManagerTest, AFifoAtTheSavePathNeitherBlocksNorIsReplaced) {
    // The FIFO has no writer, so the test would hang here if loading opened it in the ordinary
    // blocking way.
    CheckUnreadableSaveIsLeftAlone([&] { ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0); },
                                   "not a regular file");
}

TEST_F(SaveManagerTest, ADeviceAtTheSavePathIsNeverReplaced) {
    CheckUnreadableSaveIsLeftAlone(
        [&] {
            if (::mknod(File().c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0) GTEST_SKIP() << "no mknod here";
        },
        "not a regular file");
}

TEST_F(SaveManagerTest, AFolderAtTheSavePathIsNeverMovedAside) {
    // A folder can be renamed as easily as a file, so it stays in place just because its kind is
    // checked first.
    CheckUnreadableSaveIsLeftAlone([&] { std::filesystem::create_directory(File()); }, "not a regular file");
}

// The name inside the file is the player's data; the file the game read at start is the one every
// later save writes, or all later progress would go to a file the next start never reads.
TEST_F(SaveManagerTest, TheFileReadAtStartIsTheFileWrittenWhateverNameItHolds) {
    SaveData data = testdata::DefaultRecord();
    // The name in the record now differs from the name of the file it is stored in, and loading
    // brings this name into the active record.
    data.saveName = "SomewhereElse";
    data.playerSaveData->currency = 1234;
    ASSERT_FALSE(WriteSaveFile(RealFileSystem(), File(), data).has_value());
    save->Load();
    EXPECT_EQ(game->Currency(), 1234.0f);
    game->_currency = 1500;
    save->Save();
    // A path worked out again from the loaded name would have created this file.
    EXPECT_FALSE(std::filesystem::exists(folder / "SomewhereElse.save"));
    SaveData disk = OnDisk();
    EXPECT_EQ(disk.playerSaveData->currency, 1500.0f);
    EXPECT_EQ(disk.saveName, "SomewhereElse"); // kept as it was
    save->Load();                              // the next scene reads the same file
    EXPECT_EQ(game->Currency(), 1500.0f);
}

// Values with which the game cannot be played make the file a bad file like any other.
TEST_F(SaveManagerTest, AnAirshipSpeedThatIsNotANumberIsABadFile) {
    SaveData data = testdata::DefaultRecord();
    data.playerSaveData->AirShipSpeed = std::numeric_limits<float>::quiet_NaN();
    // NaN is written as text in well-formed XML, so the file parses and is refused for its value.
    CheckBadFileIsKeptAndTheGameStarts(WriteSaveXml(data));
    EXPECT_NE(logged[0].find("AirShipSpeed"), std::string::npos) << logged[0];
    // The record in memory still has its own speed of 4, so nothing from the refused file was
    // taken over.
    EXPECT_EQ(save->activeSave.playerSaveData->AirShipSpeed, 4.0f);
}

// A first start in an empty data folder is normal: nothing to warn about.
TEST_F(SaveManagerTest, AFreshFolderAndARecordWithoutANameLogNothing) {
    // Clears the name that the scene gave the record. The default file name is then used without a
    // warning.
    save->activeSave.saveName.reset();
    save->Load();
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_TRUE(logged.empty()) << logged[0];
}

// A name of any length is shown only in part.
TEST_F(SaveManagerTest, ANameThatCannotBeAFileNameIsQuotedInPart) {
    // The slash at the end rules the name out as a file name, quite apart from its length.
    save->activeSave.saveName = std::string(100000, 'x') + "/";
    save->Load();
    ASSERT_EQ(logged.size(), 1u);
    // The bound covers the whole line, so the 100000 letters have to be cut before they are
    // logged.
    EXPECT_LT(logged[0].size(), 300u) << logged[0].substr(0, 300);
    EXPECT_NE(logged[0].find("not a plain file name"), std::string::npos);
}
