// The battle screen of the shipped game, as a player meets it: the top bar's level group, the plus
// pop-up out of the balance, the base's upgrade buttons away from the steering thumb with the
// towers' radial bars over the battlefield, and the bunker hint and count only once they mean
// something.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/hud/RadialBarCircle30.h"
#include "game/progression/PlusPopupController.h"
#include "game/screens/StartScreen.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"
#include "game/structures/IncomeTowerController.h"
#include "game/towers/UpgradeIconPopUp.h"

#include "tests/app/ShippedGame.h"

namespace {

struct Battle {
    test::FreshSave save;
    engine::runtime::Runtime runtime{{.headless = true, .seed = 11}};
    engine::World& world = runtime.world();

    // The main scene from the save folder (a copy of `saveFile` when given), Play pressed.
    explicit Battle(const std::string& saveFile = {}) : save("skyraid-battle-hud") {
        if (!saveFile.empty())
            std::filesystem::copy_file(std::string(SKYRAID_SOURCE_DIR) + "/" + saveFile,
                                       save.folder / "PlayerSave.save");
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        Frames(2);
        engine::GameObject* play = world.Find("Canvas/StartPanel/PlayButton");
        if (play) play->GetComponent<engine::ui::Button>()->Click();
        Frames(5);
    }
    void Frames(int n) { runtime.Steps(n, SimSession::kFrameTime); }
    engine::GameObject* Find(const std::string& path) { return world.Find(path); }
    bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string Text(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    std::string Picture(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    template <class T> std::vector<T*> All() {
        std::vector<T*> found;
        for (engine::GameObject* root : world.roots()) root->GetComponentsInChildren(found, true);
        return found;
    }
};

TEST(BattleHudTest, TheLevelGroupLabelsColoursTheLineOfLevelsAndFollowsTheAirshipUpTheField) {
    struct Case {
        const char* save; // none: a new player
        const char* label;
        std::vector<std::string> pictures; // squares 1 to 5
        const char* lost;
    };
    const Case cases[] = {
        {"", "Lv 1", {"LevelCurrent", "LevelFuture", "LevelFuture", "LevelFuture", "LevelFuture"}, "Lv:1"},
        {"docs/scripts/map.save",
         "Lv 7",
         {"LevelPassed", "LevelCurrent", "LevelFuture", "LevelFuture", "LevelFuture"},
         "Lv:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Battle b(c.save);
        ASSERT_TRUE(GameManager::instance && !StartScreen::instance->isShown());
        EXPECT_EQ(b.Text("Canvas/Hud/LevelLabel"), c.label);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(b.Picture("Canvas/Hud/ProgressLine/Square" + std::to_string(i + 1)), c.pictures[i])
                << "square " << i + 1 << " reads "
                << b.Text("Canvas/Hud/ProgressLine/Square" + std::to_string(i + 1) + "/Number");
        EXPECT_FALSE(b.Find("Canvas/Hud/ProgressLine/BattleLevel"))
            << "the level's number shows once, in the label";
        EXPECT_EQ(b.Text("Canvas/LosingPanel/Card/Level"), c.lost) << "the losing card names the level";

        // The bar runs from the battlefield's near end to its far end as the airship flies up it.
        auto* bar = b.Find("Canvas/Hud/ProgressLine/LevelBar")->GetComponent<engine::ui::Slider>();
        ASSERT_TRUE(bar && PlayerController::instance);
        EXPECT_LT(bar->minValue, 20.0f);
        EXPECT_GT(bar->maxValue, 140.0f) << "the range is the level's, not a fixed one";
        const float z = PlayerController::instance->transform().position().z;
        EXPECT_FLOAT_EQ(bar->value(), std::clamp(z, bar->minValue, bar->maxValue));
        EXPECT_LT(bar->normalizedValue(), 0.3f) << "the airship starts at the near end";
    }
}

TEST(BattleHudTest, WhatTheBalanceGainsPopsUpOutOfItAndIsGoneAfterASecondAndAHalf) {
    Battle b;
    auto popups = [&] { return b.All<PlusPopupController>(); };
    const size_t already = popups().size();
    GameManager::instance->GetCash(120);
    b.Frames(1);
    std::vector<PlusPopupController*> now = popups();
    ASSERT_EQ(now.size(), already + 1);
    PlusPopupController* popup = now.back();
    EXPECT_EQ(popup->gameObject().transform().parent(),
              &b.Find("Canvas/CurrencyPanels/CashPanel")->transform());
    EXPECT_EQ(popup->gameObject().GetComponent<engine::ui::Text>()->text, "+$120");
    GameManager::instance->Currency(GameManager::instance->Currency() - 50); // spending pops nothing up
    GameManager::instance->GetCash(0);
    b.Frames(60);
    EXPECT_EQ(popups().size(), already + 1) << "still there after a second";
    b.Frames(40);
    EXPECT_EQ(popups().size(), already) << "gone after a second and a half";
}

TEST(BattleHudTest, TheBasesUpgradeButtonsStandAboveTheStickAndTheTowersBarsFollowTheTowers) {
    Battle b;
    std::vector<IncomeTowerController*> towers = b.All<IncomeTowerController>();
    ASSERT_EQ(towers.size(), 3u) << "the home base's three towers";
    // Each tower's icon sits in the dock, the left tower's in the left place.
    const char* sides[] = {"Left", "Middle", "Right"};
    std::vector<float> xs;
    for (const char* side : sides) {
        engine::GameObject* place = b.Find(std::string("Canvas/Hud/BaseUpgrades/Tower") + side + "/Place");
        ASSERT_TRUE(place) << side;
        auto* icon = place->GetComponentInChildren<UpgradeIconPopUp>(true);
        ASSERT_TRUE(icon && icon->tower) << side << " has no upgrade button";
        xs.push_back(icon->tower->transform().position().x);
        EXPECT_FALSE(icon->target) << "a docked button does not follow its tower";
    }
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    // Above the stick's area, which takes the lower part of the screen.
    auto* stick = b.Find("Canvas/Hud/Stick")->GetComponent<engine::ui::RectTransform>();
    for (const char* side : sides) {
        auto* slot = b.Find(std::string("Canvas/Hud/BaseUpgrades/Tower") + side)
                         ->GetComponent<engine::ui::RectTransform>();
        EXPECT_GE(slot->rectMin.y + 4, stick->rectMin.y + stick->rectSize.y) << side << " overlaps the stick";
    }
    // The towers' radial bars stand over the battlefield, each following its tower and filling.
    std::vector<RadialBarCircle30*> bars = b.All<RadialBarCircle30>();
    ASSERT_GE(bars.size(), 3u);
    for (IncomeTowerController* tower : towers) {
        RadialBarCircle30* bar = tower->radialBarCircle30.Get();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->_building.Get(), &tower->transform());
    }
    RadialBarCircle30* bar = towers[0]->radialBarCircle30.Get();
    auto* rect = bar->gameObject().GetComponent<engine::ui::RectTransform>();
    float fill = bar->_image->fillAmount;
    engine::vec2 at = rect->anchoredPosition;
    b.Frames(30);
    EXPECT_NE(bar->_image->fillAmount, fill) << "the cycle fills the bar";
    towers[0]->transform().SetPosition(towers[0]->transform().position() + engine::vec3{6, 0, 0});
    b.Frames(1);
    EXPECT_NE(rect->anchoredPosition.x, at.x) << "the bar follows its tower on screen";
}

TEST(BattleHudTest, TheBunkerHintAndCountWaitUntilTheyMeanSomething) {
    Battle b;
    EXPECT_FALSE(b.Shown("Canvas/Hud/Towers/Hint/Upgradable")) << "nothing can be bought off at $0";
    EXPECT_FALSE(b.Shown("Canvas/Hud/Towers/Count")) << "nothing bought off yet";
    b.Frames(120);
    EXPECT_FALSE(b.Shown("Canvas/Hud/Towers/Count"));
}

} // namespace
