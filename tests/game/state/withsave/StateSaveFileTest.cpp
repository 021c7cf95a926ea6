// The game state and the real save manager together: the file holds the cash of a lost level once
// the level is restarted, and a won level's raised number.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class StateSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skyraid-state-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        platform::SetDataFolder(folder);
        world.RegisterScene("Level", [](World& w) {
            w.CreateObject("GameManager")->AddComponent<GameManager>();
            w.CreateObject("SaveManager")->AddComponent<SaveManager>()->activeSave.saveName = "PlayerSave";
        });
        world.LoadSceneNow("Level");
        world.RunFrame(kFrame);
        SaveManager::instance->Load(); // first start: writes the file from the game state
    }
    void TearDown() override {
        platform::SetDataFolder({});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    PlayerSaveData OnDisk() {
        SaveFileRead read = ReadSaveFile(RealFileSystem(), folder / "PlayerSave.save");
        EXPECT_EQ(read.status, SaveFileStatus::Loaded) << read.error;
        return read.data.playerSaveData.value_or(PlayerSaveData{});
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world.RunFrame(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60;
    World world;
    fs::path folder;
};
} // namespace

TEST_F(StateSaveFileTest, CashEarnedBeforeALossReachesTheFileWhenTheLevelRestarts) {
    ASSERT_TRUE(SaveManager::instance->hasLoaded);
    GameManager::instance->GetCash(250);
    GameManager::instance->HasLost(true);
    Seconds(1); // the delayed save of the cash comes due while the loss flag is set
    EXPECT_EQ(OnDisk().currency, 0);

    GameManager::instance->RestartFunction();
    EXPECT_EQ(OnDisk().currency, 250);
}

TEST_F(StateSaveFileTest, AWonLevelIsSavedWithTheNextLevelNumber) {
    GameManager::instance->HasWon(true);
    EXPECT_EQ(OnDisk().levelNo, 2);
    EXPECT_EQ(OnDisk().levelNoText, 2);
    GameManager::instance->HasWon(true); // told twice, the level is still won once
    EXPECT_EQ(OnDisk().levelNo, 2);
}

TEST_F(StateSaveFileTest, TheSwitchButtonsWriteTheirNewValueAtOnce) {
    GameManager::instance->SoundButton();
    EXPECT_FALSE(OnDisk().isSoundOn);
    EXPECT_TRUE(OnDisk().isHapticOn);
    GameManager::instance->HapticButton();
    EXPECT_FALSE(OnDisk().isHapticOn);
}
