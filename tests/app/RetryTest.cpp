// The losing panel's Retry in the shipped game: the lost level starts again at once, with its battle
// panels up and the airship flying, not on the start screen waiting for another Play.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/screens/StartScreen.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

engine::ui::Button* ButtonNamed(engine::World& world, const std::string& name) {
    std::vector<engine::ui::Button*> buttons;
    for (engine::GameObject* root : world.roots()) root->GetComponentsInChildren(buttons, true);
    for (engine::ui::Button* button : buttons)
        if (button->gameObject().name() == name) return button;
    return nullptr;
}

} // namespace

TEST(RetryTest, RetryAfterALossStartsTheSameLevelAtOnce) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyraid-retry-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::platform::SetDataFolder(folder);
    {
        engine::runtime::Runtime runtime{{.headless = true, .seed = 5}};
        engine::World& world = runtime.world();
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        runtime.Step(SimSession::kFrameTime);
        ASSERT_TRUE(StartScreen::instance && GameManager::instance);
        ButtonNamed(world, "PlayButton")->Click();
        // A thumb holds the stick straight up: the airship flies off and the enemy walks through.
        runtime.Steps(30, SimSession::kFrameTime);
        runtime.input().TouchDown(0, {347, 270});
        runtime.Step(SimSession::kFrameTime);
        runtime.input().TouchMove(0, {347, 320});
        runtime.Step(SimSession::kFrameTime);
        runtime.input().TouchMove(0, {347, 350});
        for (int frame = 0; frame < 60 * 180 && !GameManager::instance->HasLost(); ++frame)
            runtime.Step(SimSession::kFrameTime);
        ASSERT_TRUE(GameManager::instance->HasLost());
        runtime.input().TouchUp(0, {347, 350});
        int32_t level = GameManager::instance->levelNo;
        runtime.Steps(120, SimSession::kFrameTime); // the losing panel comes up

        engine::ui::Button* retry = ButtonNamed(world, "RetryButton");
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(retry->isActiveAndEnabled()) << "the losing panel shows its Retry";
        retry->Click();
        runtime.Steps(60, SimSession::kFrameTime);

        ASSERT_TRUE(StartScreen::instance && GameManager::instance);
        EXPECT_FALSE(StartScreen::instance->isShown()) << "Retry went back to the start screen";
        for (const engine::Ref<engine::GameObject>& panel : StartScreen::instance->battlePanels)
            EXPECT_TRUE(panel && panel->activeInHierarchy()) << "a battle panel is not up";
        EXPECT_FALSE(GameManager::instance->HasLost());
        EXPECT_EQ(GameManager::instance->levelNo, level);
        engine::ui::Button* again = ButtonNamed(world, "RetryButton");
        EXPECT_TRUE(again && !again->isActiveAndEnabled()) << "the losing panel is gone";

        // The retried level plays on, and a later restart of another kind still shows the start screen.
        runtime.Steps(60, SimSession::kFrameTime);
        GameManager::instance->RestartFunction();
        runtime.Steps(60, SimSession::kFrameTime);
        ASSERT_TRUE(StartScreen::instance);
        EXPECT_TRUE(StartScreen::instance->isShown());
    }
    std::filesystem::remove_all(folder);
}
