// No purchase the player cannot pay, in the shipped game: every priced control the balance does not
// cover is drawn so (its shade, its price in red), and its confirmation is refused - the control
// shakes and buzzes - while the cash and the save file stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/bunkers/BunkerController.h"
#include "game/deck/Card_DW.h"
#include "game/hud/PriceTag.h"
#include "game/panels/TowerCanvas.h"
#include "game/panels/UnlockBunkerPopUp.h"
#include "game/panels/UnlockMiniPanel.h"
#include "game/save/SaveManager.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"
#include "game/towers/UpgradeIconPopUp.h"
#include "game/towers/UpgradePopUp.h"
#include "game/upgrades/MapUpgradesManager.h"

#include "tests/app/ShippedGame.h"

namespace {

struct Game {
    test::FreshSave save{"skyraid-unaffordable"};
    engine::runtime::Runtime runtime{{.headless = true, .seed = 5}};
    engine::World& world = runtime.world();

    Game() {
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        Frames(2);
    }
    void Frames(int n) { runtime.Steps(n, SimSession::kFrameTime); }
    void Play() {
        Button("Canvas/StartPanel/PlayButton")->Click();
        Frames(5);
    }
    engine::ui::Button* Button(const std::string& path) {
        engine::GameObject* o = world.Find(path);
        return o ? o->GetComponent<engine::ui::Button>() : nullptr;
    }
    std::string SaveBytes() {
        std::ifstream in(save.folder / "PlayerSave.save", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    float Cash() { return GameManager::instance->Currency(); }
};

// The buy-off coin of the first bunker offered, once the battle has put it up.
UnlockBunkerPopUp* OfferedCoin(Game& g) {
    for (int i = 0; i < 600; ++i) {
        TowerCanvas* canvas = TowerCanvas::instance.Get();
        if (canvas && canvas->Offered())
            for (UnlockBunkerPopUp* icon : g.world.FindObjectsOfType<UnlockBunkerPopUp>())
                if (icon->btn && icon->follow && icon->gameObject().activeInHierarchy()) return icon;
        g.Frames(1);
    }
    return nullptr;
}

// Drawn short of cash: the shade shown and the price in red.
void ExpectDrawnShort(const engine::GameObject* shade, const engine::ui::Text* price) {
    ASSERT_TRUE(shade && price);
    EXPECT_TRUE(shade->activeSelf()) << "no shade over a price the balance does not cover";
    EXPECT_EQ(price->color, price_tag::kShort) << "the price is not red";
}

struct Case {
    const char* name;
    // Brings the control up with the balance short of its price (the balance is what it is then),
    // checks it is drawn so, and returns its confirmation.
    std::function<std::function<void()>(Game&)> setUp;
};

const Case kCases[] = {
    {"the buy-off coin at $0",
     [](Game& g) -> std::function<void()> {
         g.Play();
         UnlockBunkerPopUp* coin = OfferedCoin(g);
         EXPECT_TRUE(coin);
         if (!coin) return [] {};
         ExpectDrawnShort(coin->shade.Get(), coin->priceText.Get());
         EXPECT_EQ(coin->priceText->text, "$" + std::to_string(TowerCanvas::instance->price));
         return [coin] { coin->btn->Click(); };
     }},
    {"the buy-off panel's pay button, the balance spent since it opened",
     [](Game& g) -> std::function<void()> {
         g.Play();
         UnlockBunkerPopUp* coin = OfferedCoin(g);
         EXPECT_TRUE(coin);
         if (!coin) return [] {};
         GameManager::instance->Currency(static_cast<float>(TowerCanvas::instance->price));
         coin->btn->Click();
         g.Frames(1);
         auto panels = g.world.FindObjectsOfType<UnlockMiniPanel>();
         EXPECT_EQ(panels.size(), 1u);
         if (panels.empty()) return [] {};
         UnlockMiniPanel* panel = panels.front();
         GameManager::instance->Currency(static_cast<float>(panel->price - 1));
         g.Frames(1);
         ExpectDrawnShort(panel->_shade.Get(), panel->_CostText.Get());
         return [panel] { panel->_button->Click(); };
     }},
    {"a tower's upgrade at $0",
     [](Game& g) -> std::function<void()> {
         g.Play();
         auto icons = g.world.FindObjectsOfType<UpgradeIconPopUp>();
         EXPECT_FALSE(icons.empty());
         if (icons.empty()) return [] {};
         icons.front()->btn->Click();
         g.Frames(1);
         auto popUps = g.world.FindObjectsOfType<UpgradePopUp>();
         EXPECT_EQ(popUps.size(), 1u);
         if (popUps.empty()) return [] {};
         UpgradePopUp* popUp = popUps.front();
         ExpectDrawnShort(popUp->_shade.Get(), popUp->_CostText.Get());
         EXPECT_TRUE(popUp->_button->interactable) << "a press must be able to say why it is refused";
         return [popUp] { popUp->_button->Click(); };
     }},
    {"the shop's bomb row at $0",
     [](Game& g) -> std::function<void()> {
         MapUpgradesManager::instnace->OpenUpgrades();
         MapUpgradeButton* row = MapUpgradesManager::instnace->BombUpgradeBtn.Get();
         ExpectDrawnShort(row->shade.Get(), row->upgradePriceText.Get());
         return [row] { row->upgradeButton->Click(); };
     }},
    {"the shop's speed row at $0",
     [](Game& g) -> std::function<void()> {
         MapUpgradesManager::instnace->OpenUpgrades();
         MapUpgradeButton* row = MapUpgradesManager::instnace->SpeedUpgradeBtn.Get();
         ExpectDrawnShort(row->shade.Get(), row->upgradePriceText.Get());
         return [row] { row->upgradeButton->Click(); };
     }},
    {"the shop's airship row at $0",
     [](Game& g) -> std::function<void()> {
         MapUpgradesManager::instnace->OpenUpgrades();
         MapUpgradeButton* row = MapUpgradesManager::instnace->AirShipBuyBtn.Get();
         ExpectDrawnShort(row->shade.Get(), row->upgradePriceText.Get());
         return [row] { row->upgradeButton->Click(); };
     }},
    {"a squad card's training at $0",
     [](Game& g) -> std::function<void()> {
         auto cards = g.world.FindObjectsOfType<Card_DW>();
         EXPECT_FALSE(cards.empty());
         if (cards.empty()) return [] {};
         Card_DW* card = cards.front();
         return [card] { card->UpgradeType(); };
     }},
};

} // namespace

TEST(UnaffordableTest, AConfirmationTheBalanceCannotPayIsRefusedAndChangesNothing) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Game g;
        std::function<void()> confirm = c.setUp(g);
        g.Frames(30); // any save asked for has been written
        const float cash = g.Cash();
        const std::string file = g.SaveBytes();
        const PlayerSaveData record = *SaveManager::instance->activeSave.playerSaveData;
        const int64_t refusals = price_tag::Refusals();
        confirm();
        g.Frames(60);
        EXPECT_EQ(g.Cash(), cash);
        EXPECT_EQ(g.SaveBytes(), file) << "the save file changed";
        PlayerSaveData now = *SaveManager::instance->activeSave.playerSaveData;
        now.totalSeconds = record.totalSeconds; // the play-time counter runs on
        EXPECT_TRUE(SameBits(now, record)) << "the saved record changed";
        EXPECT_EQ(price_tag::Refusals(), refusals + 1) << "the press did not say why nothing happened";
        EXPECT_TRUE(g.world.FindObjectsOfType<UnlockMiniPanel>().size() <= 1);
        for (BunkerController* bunker : g.world.FindObjectsOfType<BunkerController>())
            EXPECT_FALSE(bunker->gameOver) << "a bunker was bought off";
    }
}

// A coin a thumb can hit: it stays where it was put while the battle moves under it, and it is at
// least 44 pt across (81 units of the 720-wide canvas).
TEST(UnaffordableTest, TheBuyOffCoinShowsItsPriceAndStaysUnderTheThumb) {
    Game g;
    g.Play();
    UnlockBunkerPopUp* coin = OfferedCoin(g);
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->docked);
    auto* rect = coin->GetComponent<engine::ui::RectTransform>();
    ASSERT_TRUE(rect);
    EXPECT_GE(rect->rectSize.x, 81);
    EXPECT_GE(rect->rectSize.y, 81);
    const engine::vec2 at = rect->rectMin;
    coin->follow->transform().SetPosition(coin->follow->transform().position() + engine::vec3(6, 0, 9));
    g.Frames(3);
    EXPECT_EQ(rect->rectMin, at) << "the coin drifts with its bunker";
    EXPECT_FALSE(coin->priceText->text.empty());
}
