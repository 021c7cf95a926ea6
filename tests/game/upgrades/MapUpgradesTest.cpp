// The airship shop: what each button offers, when it can be pressed, what a purchase changes on the
// airship and in the save record, and when the shop opens by itself.
#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/ui/Widgets.h"
#include "game/hud/PriceTag.h"
#include "game/progression/SavedPlayer.h"
#include "game/upgrades/MapUpgradesManager.h"

using namespace engine;

namespace {

// Builds a button with all its parts wired: the widget sits on the same object as the upgrade
// component, while the labels and pictures are children. The cash picture gets an object of its
// own, so it can be hidden without hiding the button.
MapUpgradeButton* MakeButton(World& world, const std::string& name, Transform* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>();
    auto* b = o->AddComponent<MapUpgradeButton>();
    b->upgradeButton = o->AddComponent<ui::Button>();
    auto label = [&](const char* n) {
        return world.CreateObject(n, &o->transform())->AddComponent<ui::Text>();
    };
    b->upgradeNameText = label("Name");
    b->upgradeLevelText = label("Level");
    b->upgradePriceText = label("Price");
    b->currency = world.CreateObject("Cash", &o->transform())->AddComponent<ui::Image>();
    b->icon = world.CreateObject("Icon", &o->transform())->AddComponent<ui::Image>();
    return b;
}

class MapUpgradesTest : public ::testing::Test {
protected:
    test::Battle battle;
    MapUpgradesManager* shop = nullptr;
    ui::Sprite pictures[3];

    MapUpgradesTest() {
        CreationScope scope(battle.world);
        GameObject* o = battle.world.CreateObject("Shop");
        shop = o->AddComponent<MapUpgradesManager>();
        shop->UpgradesPanel = battle.world.CreateObject("UpgradesPanel", &o->transform());
        shop->UpgradesPanel->SetActive(false);
        Transform* panel = &shop->UpgradesPanel->transform();
        shop->BombUpgradeBtn = MakeButton(battle.world, "Bomb", panel);
        shop->SpeedUpgradeBtn = MakeButton(battle.world, "Speed", panel);
        shop->AirShipBuyBtn = MakeButton(battle.world, "AirShip", panel);
        shop->BombUpgrades = {{1, 0.2f, 0}, {2, 0.2f, 100}, {3, 0.2f, 200}};
        shop->SpeedUpgrades = {{1, 0.25f, 0}, {2, 0.1f, 150}, {3, 0.1f, 300}};
        shop->airShipsToBuys = {
            {"Scout", 0, &pictures[0]}, {"Raider", 400, &pictures[1]}, {"Dreadnought", 900, &pictures[2]}};
        battle.Frame();                       // the save is loaded
        shop->UpgradesPanel->SetActive(true); // the player opened the shop
    }
    PlayerSaveData& saved() { return *SavedPlayerRecord(); }
    void Cash(float value) { battle.game->Currency(value); }
    static std::string Label(const Ref<ui::Text>& t) { return t->text; }
    // Offered and paid for by the cash: pressable, and not drawn short (no shade, the price not red).
    static bool Usable(const MapUpgradeButton& b) {
        return b.upgradeButton->interactable && b.Offers() && (!b.shade || !b.shade->activeSelf()) &&
               b.upgradePriceText->color != price_tag::kShort;
    }
    static void Press(MapUpgradeButton& b) { b.upgradeButton->Click(); }
};

} // namespace

TEST_F(MapUpgradesTest, SpeedReachesMaxWithABlankPriceAndNoCashIcon) {
    Cash(10000);
    // At level 1 the button shows what would be bought, LV 2 for 150, not the level owned.
    shop->CheckUpgrades();
    EXPECT_EQ(Label(shop->SpeedUpgradeBtn->upgradeLevelText), "LV 2");
    EXPECT_EQ(Label(shop->SpeedUpgradeBtn->upgradePriceText), "150");
    Press(*shop->SpeedUpgradeBtn);
    EXPECT_EQ(Label(shop->SpeedUpgradeBtn->upgradeLevelText), "LV 3");
    // This buys level 3, the last row, so nothing is left to offer. The two purchases cost 150 +
    // 300 and leave 9550.
    Press(*shop->SpeedUpgradeBtn);
    EXPECT_EQ(saved().SpeedLevel, 3);
    EXPECT_EQ(Label(shop->SpeedUpgradeBtn->upgradeLevelText), "MAX");
    // The blank price is a single space, not an empty string.
    EXPECT_EQ(Label(shop->SpeedUpgradeBtn->upgradePriceText), " ");
    EXPECT_FALSE(Usable(*shop->SpeedUpgradeBtn));
    EXPECT_FALSE(shop->SpeedUpgradeBtn->currency->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(battle.game->Currency(), 10000 - 150 - 300);
    Press(*shop->SpeedUpgradeBtn); // a maxed-out button does nothing
    EXPECT_EQ(saved().SpeedLevel, 3);
    EXPECT_FLOAT_EQ(battle.game->Currency(), 10000 - 150 - 300);
}

// Nothing is bought in the loop, so the prices stay the same for every case. Each price is tested
// at its exact value and just below the lowest and highest: 99 against 100, and 399.5 against 400,
// which must not be rounded up.
TEST_F(MapUpgradesTest, CashEqualToThePriceIsEnough) {
    struct Case {
        float cash;
        bool bomb, speed, airship; // prices 100, 150, 400
    };
    const Case cases[] = {{99, false, false, false},   {100, true, false, false}, {150, true, true, false},
                          {399.5f, true, true, false}, {400, true, true, true},   {0, false, false, false}};
    for (const Case& c : cases) {
        Cash(c.cash);
        // Needed in each round, since it works out again which buttons can be pressed from the
        // cash just set.
        shop->CheckUpgrades();
        EXPECT_EQ(Usable(*shop->BombUpgradeBtn), c.bomb) << c.cash;
        EXPECT_EQ(Usable(*shop->SpeedUpgradeBtn), c.speed) << c.cash;
        EXPECT_EQ(Usable(*shop->AirShipBuyBtn), c.airship) << c.cash;
    }
}

TEST_F(MapUpgradesTest, SpeedFourWithAQuarterMoreFliesAtFive) {
    Cash(1000);
    // The flying airship and the save record each hold the speed. Both are set to 4, so the test
    // can see that a purchase updates both: 4 x 1.25 = 5.
    battle.airship->playerSpeed = 4;
    saved().AirShipSpeed = 4;
    shop->CheckUpgrades();
    Press(*shop->SpeedUpgradeBtn); // level 1 pays row 1 and applies row 0's quarter
    EXPECT_FLOAT_EQ(battle.airship->playerSpeed, 5);
    EXPECT_FLOAT_EQ(saved().AirShipSpeed, 5);
    EXPECT_EQ(saved().SpeedLevel, 2);
    EXPECT_FLOAT_EQ(battle.game->Currency(), 850);
}

TEST_F(MapUpgradesTest, OwningTheLastAirshipHidesThePurchaseButton) {
    Cash(1000);
    shop->CheckUpgrades();
    EXPECT_EQ(Label(shop->AirShipBuyBtn->upgradeNameText), "Raider");
    EXPECT_EQ(shop->AirShipBuyBtn->icon->sprite, &pictures[1]);
    Press(*shop->AirShipBuyBtn);
    EXPECT_EQ(saved().AirShipSetted, 1);
    // After paying 400 the player has 600 left, less than the 900 asked. The next airship is still
    // offered: being too dear does not hide the button, only having none left to sell does.
    EXPECT_EQ(Label(shop->AirShipBuyBtn->upgradeNameText), "Dreadnought");
    EXPECT_TRUE(shop->AirShipBuyBtn->gameObject().activeSelf());
    // Written straight into the record, so CheckUpgrades has to run again before the button
    // follows.
    saved().AirShipSetted = 2;
    shop->CheckUpgrades();
    EXPECT_FALSE(shop->AirShipBuyBtn->gameObject().activeSelf());
    saved().AirShipSetted = 7; // an edited file past the list sells nothing either
    shop->CheckUpgrades();
    EXPECT_FALSE(shop->AirShipBuyBtn->gameObject().activeSelf());
}

// Gains add up on a base of 1 and are not multiplied together: 1 + 0.2 = 1.2, then 1.2 + 0.2 =
// 1.4, where multiplying would give 1.44. The two levels cost 100 + 200.
TEST_F(MapUpgradesTest, BombLevelsMakeBombsHitHarder) {
    Cash(1000);
    EXPECT_FLOAT_EQ(MapUpgradesManager::BombPower(), 1);
    shop->CheckUpgrades();
    Press(*shop->BombUpgradeBtn);
    EXPECT_EQ(saved().BombLevel, 2);
    EXPECT_FLOAT_EQ(MapUpgradesManager::BombPower(), 1.2f);
    Press(*shop->BombUpgradeBtn);
    EXPECT_FLOAT_EQ(MapUpgradesManager::BombPower(), 1.4f);
    EXPECT_EQ(Label(shop->BombUpgradeBtn->upgradeLevelText), "MAX");
    EXPECT_FLOAT_EQ(battle.game->Currency(), 700);
}

// The hangar opens when asked; by itself only once after a win, on the start panel, when the win
// made something on offer affordable: never at launch, never over a battle.
TEST(MapUpgradesOpeningTest, OpensByItselfOnceAfterAWinThatMadeARowAffordable) {
    struct Case {
        const char* name;
        float before, cash; // the balance before the win was paid (-1: no win), and now
        bool tutorialDone, started, opens;
    };
    const Case cases[] = {
        {"at launch, with cash to spend", -1, 500, true, false, false},
        {"after a win that made the bombs affordable", 50, 120, true, false, true},
        {"after a win that made nothing new affordable", 120, 140, true, false, false},
        {"after a win that made the airship affordable", 300, 400, true, false, true},
        {"after a win, before the tutorial is done", 50, 500, false, false, false},
        {"after a win, the next battle already running", 50, 500, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Battle battle;
        GameObject* panel = nullptr;
        {
            CreationScope scope(battle.world);
            auto* shop = battle.world.CreateObject("Shop")->AddComponent<MapUpgradesManager>();
            shop->BombUpgrades = {{1, 0.2f, 0}, {2, 0.2f, 100}};
            shop->SpeedUpgrades = {{1, 0.15f, 0}, {2, 0.15f, 150}};
            shop->airShipsToBuys = {{"Scout", 0, nullptr}, {"Raider", 400, nullptr}};
            panel = battle.world.CreateObject("UpgradesPanel");
            panel->SetActive(false);
            shop->UpgradesPanel = panel;
        }
        battle.game->shopOfferFrom = c.before;
        battle.Frame(); // the save is loaded; the shop waits a tenth of a second
        battle.game->Currency(c.cash);
        if (c.started) battle.game->HasStarted(true);
        SavedPlayerRecord()->FTUE_Completed = c.tutorialDone;
        battle.Frames(2);
        EXPECT_FALSE(panel->activeSelf()) << "not before a tenth of a second";
        battle.Seconds(0.2);
        EXPECT_EQ(panel->activeSelf(), c.opens);
        EXPECT_EQ(battle.game->shopOfferFrom, -1) << "a win offers the hangar once";
    }
}

// A purchase at the last row of its table buys that row, then the button shows "MAX"; a press then,
// or a saved level at or past the table's end (an edited file), reads nothing past the table: no
// cash moves, no level rises, the airship's speed stays.
TEST_F(MapUpgradesTest, APurchaseAtTheLastRowNeverReadsPastTheTable) {
    struct Case {
        const char* name;
        void (MapUpgradesManager::*buy)();
        int32_t PlayerSaveData::*level;
        const std::vector<Upgrades>* table;
        Ref<MapUpgradeButton> MapUpgradesManager::*button;
    };
    const Case cases[] = {
        {"bombs", &MapUpgradesManager::UpgradeBomb, &PlayerSaveData::BombLevel, &shop->BombUpgrades,
         &MapUpgradesManager::BombUpgradeBtn},
        {"speed", &MapUpgradesManager::UpgradeSpeed, &PlayerSaveData::SpeedLevel, &shop->SpeedUpgrades,
         &MapUpgradesManager::SpeedUpgradeBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = static_cast<int32_t>(c.table->size());
        Cash(1000);
        saved().*c.level = rows - 1; // the last row is on offer
        shop->CheckUpgrades();
        (shop->*c.buy)();
        EXPECT_EQ(saved().*c.level, rows);
        EXPECT_FLOAT_EQ(battle.game->Currency(), 1000.0f - static_cast<float>(c.table->back().Price));
        EXPECT_EQ(Label((shop->*c.button)->upgradeLevelText), "MAX");
        for (int32_t past : {rows, rows + 1, rows + 40}) {
            saved().*c.level = past;
            const float cash = battle.game->Currency(), speed = saved().AirShipSpeed;
            Press(*(shop->*c.button));
            (shop->*c.buy)();
            EXPECT_EQ(saved().*c.level, past) << "level " << past;
            EXPECT_FLOAT_EQ(battle.game->Currency(), cash) << "level " << past;
            EXPECT_FLOAT_EQ(saved().AirShipSpeed, speed) << "level " << past;
        }
    }
}

// The hangar flies any airship owned: once a second is bought, its row swaps the one flown, in turn,
// and the purchase row goes on to the next one not owned; a file from before the choice owns what
// it flies.
TEST_F(MapUpgradesTest, TheHangarFliesAnyAirshipOwned) {
    Cash(2000);
    shop->FlyAirShipBtn = MakeButton(battle.world, "Fly", &shop->UpgradesPanel->transform())->upgradeButton;
    shop->FlyAirShipText = shop->FlyAirShipBtn->gameObject().GetComponentInChildren<ui::Text>();
    shop->CheckUpgrades();
    EXPECT_FALSE(shop->FlyAirShipBtn->gameObject().activeSelf()) << "one airship: nothing to choose";
    Press(*shop->AirShipBuyBtn);
    Press(*shop->AirShipBuyBtn);
    EXPECT_EQ(saved().AirShipOwned, 2);
    EXPECT_EQ(saved().AirShipSetted, 2) << "a new airship is flown at once";
    EXPECT_FALSE(shop->AirShipBuyBtn->gameObject().activeSelf());
    ASSERT_TRUE(shop->FlyAirShipBtn->gameObject().activeSelf());
    const AirShipType order[] = {AirShipType::Type1, AirShipType::Type2, AirShipType::Type3,
                                 AirShipType::Type1};
    for (AirShipType flown : order) {
        shop->FlyNextAirship(); // the row's press, as the hangar authors it
        EXPECT_EQ(saved().AirShipSetted, static_cast<int32_t>(flown));
        EXPECT_EQ(battle.airship->airShipType, flown);
        EXPECT_EQ(saved().AirShipOwned, 2) << "swapping sells nothing and loses nothing";
    }
    EXPECT_NE(shop->FlyAirShipText->text.find("Scout"), std::string::npos) << shop->FlyAirShipText->text;
    EXPECT_FLOAT_EQ(battle.game->Currency(), 2000 - 400 - 900);

    // An older file: the Raider bought and flown, no record of what is owned beside it.
    saved().AirShipSetted = 1;
    saved().AirShipOwned = 0;
    shop->CheckUpgrades();
    EXPECT_EQ(Label(shop->AirShipBuyBtn->upgradeNameText), "Dreadnought");
    shop->FlyNextAirship();
    EXPECT_EQ(saved().AirShipSetted, 0);
    shop->FlyNextAirship();
    EXPECT_EQ(saved().AirShipSetted, 1);
}
