// The shipped game's shop over a save file on disk: bought from with the buttons a finger presses,
// kept in the file, and flown after a fresh start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "app/SimLevel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/save/SaveManager.h"
#include "game/sound/GameSounds.h"
#include "game/sound/HelocptierSoundManager.h"
#include "game/sound/SoundController.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

// The content is loaded once and shared by the suite, while each test has its own temporary data
// folder, so no test sees another's save. Within a test the save file is the link between levels:
// one level writes it, and the next one started reads it.
class ShopFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterGameSounds();
        content_ = new Content;
        ASSERT_TRUE(content_->LoadDirectory(SKYRAID_CONTENT_DIR)) << content_->ErrorReport();
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }
    ShopFlowTest() { platform::SetDataFolder(folder.path()); }
    // The destructor's body runs before the members are destroyed, so the game stops pointing at
    // the folder before the folder goes.
    ~ShopFlowTest() override { platform::SetDataFolder({}); }

    // The asserts leave only this helper, not the test that called it, so a failed press is
    // reported and the test carries on.
    static void Press(World& world, const char* path) {
        GameObject* o = world.Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Checked before the click, because a click on a disabled button does nothing and would
        // only show up later as a missing purchase.
        ASSERT_TRUE(button->interactable) << path;
        button->Click();
        world.RunFrame(SimSession::kFrameTime);
    }
    static void Run(World& world, int frames) {
        for (int i = 0; i < frames; ++i) world.RunFrame(SimSession::kFrameTime);
    }
    std::string SaveText() const {
        std::ifstream in(folder.path() / "PlayerSave.save");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // How far the airship flies in two seconds with the stick held forward, in the level started.
    static float FlownInTwoSeconds(StartedLevel& level) {
        PlayerController* airship = PlayerController::instance.Get();
        // With no airship the distance is 0, which the caller's check for more than 1 then
        // reports.
        if (!airship) return 0;
        // Sent once; the stick keeps this value through all the frames below.
        level.input()->controls().SendValue("<Gamepad>/leftStick", vec2(0, 1));
        // These frames are left out of the distance, so the measured stretch is flown at full
        // speed and two flights can be compared as a ratio.
        Run(*level.world(), 30); // up to speed
        const float from = airship->transform().position().z;
        Run(*level.world(), 120);
        return airship->transform().position().z - from;
    }

    static Content* content_;
    testdata::TempFolder folder;
};
Content* ShopFlowTest::content_ = nullptr;

} // namespace

TEST_F(ShopFlowTest, ASpeedUpgradeAndAnAirshipBoughtWithTheButtonsAreKeptAndFlown) {
    float before = 0;
    {
        StartedLevel first(*content_, 1, 1);
        ASSERT_EQ(first.error(), "");
        before = FlownInTwoSeconds(first);
        ASSERT_GT(before, 1);
        // The player comes back to the map with cash to spend.
        GameManager::instance->Currency(2000);
        SaveManager::instance->Save();
    }
    {
        StartedLevel map(*content_, 0, 1);
        ASSERT_EQ(map.error(), "");
        World& world = *map.world();
        EXPECT_FLOAT_EQ(GameManager::instance->Currency(), 2000);
        Press(world, "Canvas/StartPanel/ShopButton");
        Press(world, "Canvas/UpgradesPanel/Card/SpeedButton");
        Press(world, "Canvas/UpgradesPanel/Card/AirShipButton");
        EXPECT_EQ(PlayerController::instance->airShipType, AirShipType::Type2) << "shown at once";
        Run(world, 30);
    }
    {
        // Another visit to the map: the second speed level builds on the first.
        StartedLevel map(*content_, 0, 1);
        ASSERT_EQ(map.error(), "");
        World& world = *map.world();
        Press(world, "Canvas/StartPanel/ShopButton");
        Run(world, 10);
        EXPECT_EQ(PlayerController::instance->airShipType, AirShipType::Type2)
            << "the map shows the airship owned";
        Press(world, "Canvas/UpgradesPanel/Card/SpeedButton");
        Run(world, 30); // the shop's save, 0.2 s after a purchase
    }
    const std::string file = SaveText();
    EXPECT_NE(file.find("<SpeedLevel>3</SpeedLevel>"), std::string::npos) << file;
    EXPECT_NE(file.find("<AirShipSetted>1</AirShipSetted>"), std::string::npos) << file;
    EXPECT_NE(file.find("<AirShipSpeed>5.76"), std::string::npos) << file; // 4 x 1.2 x 1.2

    StartedLevel again(*content_, 1, 1);
    ASSERT_EQ(again.error(), "");
    PlayerController* airship = PlayerController::instance.Get();
    ASSERT_NE(airship, nullptr);
    EXPECT_EQ(airship->airShipType, AirShipType::Type2);
    AirshipController* flown = airship->GetAirShip();
    ASSERT_NE(flown, nullptr);
    EXPECT_EQ(flown->gameObject().name(), "AirshipType2");
    EXPECT_TRUE(flown->gameObject().activeInHierarchy());
    EXPECT_FALSE(airship->airShips[0].airshipController->gameObject().activeSelf())
        << "the first model is put away";
    const float after = FlownInTwoSeconds(again);
    EXPECT_NEAR(after / before, 1.44f, 0.03f) << before << " then " << after;
}

TEST_F(ShopFlowTest, EveryPurchaseIsHeardAsTheSwapSound) {
    {
        StartedLevel first(*content_, 1, 1);
        ASSERT_EQ(first.error(), "");
        // Enough cash for both purchases, put in the file so the map level starts with it.
        GameManager::instance->Currency(5000);
        SaveManager::instance->Save();
    }
    StartedLevel map(*content_, 0, 1);
    ASSERT_EQ(map.error(), "");
    World& world = *map.world();
    ASSERT_TRUE(SoundController::instance && HelocptierSoundManager::Instance);
    AudioClip* swap = HelocptierSoundManager::Instance->SwapSound;
    ASSERT_NE(swap, nullptr) << "the shipped scene gives the interface its purchase sound";
    // Counts the sources in the active list that hold the purchase clip. An entry whose source is
    // gone is skipped before its clip is read.
    auto swapsPlaying = [&] {
        int n = 0;
        for (const Ref<AudioSource>& source : SoundController::instance->activeSounds)
            if (source && source->clip == swap) ++n;
        return n;
    };
    Press(world, "Canvas/StartPanel/ShopButton");
    Run(world, 10);
    EXPECT_EQ(swapsPlaying(), 0) << "opening the shop buys nothing";
    const float cash = GameManager::instance->Currency();
    for (const char* button :
         {"Canvas/UpgradesPanel/Card/SpeedButton", "Canvas/UpgradesPanel/Card/AirShipButton"}) {
        // Taken anew for each button, since the sound of the purchase before may still be in the
        // list.
        const int before = swapsPlaying();
        Press(world, button);
        EXPECT_EQ(swapsPlaying(), before + 1) << button;
    }
    // Ties the sounds to real purchases: a button that played the sound without selling anything
    // would pass the count but not this.
    EXPECT_LT(GameManager::instance->Currency(), cash) << "the presses were purchases";
}
