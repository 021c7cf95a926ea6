#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/ui/WorldAnchor.h"
#include "game/deck/Card_DW.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/deck/PlayingPanelController.h"
#include "game/deck/RankUp.h"
#include "game/deck/UnitUpgradeBtn.h"

namespace {

using engine::GameObject;

// The deck over a small battlefield: a panel with cards of the given soldier types, each with its
// labels, its upgrade view (closed) and the control that opens it.
struct Deck {
    explicit Deck(test::Battle& b, std::vector<SoldierType> types) : battle(b) {
        // The scope lasts until the constructor returns, so each card's type, labels and views are
        // set before it closes.
        engine::CreationScope scope(b.world);
        GameObject* panel = b.world.CreateObject("Deck");
        deck = panel->AddComponent<PlayerDeckPanel>();
        for (SoldierType type : types) {
            GameObject* o = b.world.CreateObject("Card", &panel->transform());
            auto* card = o->AddComponent<Card_DW>();
            card->TurretType = type;
            card->_text = b.world.CreateObject("Level", &o->transform())->AddComponent<engine::ui::Text>();
            card->_PriceText =
                b.world.CreateObject("Price", &o->transform())->AddComponent<engine::ui::Text>();
            card->Upgradable = b.world.CreateObject("Upgradable", &o->transform());
            // A closed card has its upgrade view off and its opening control on. The tests rely on
            // these two being opposites.
            card->Upgradable->SetActive(false);
            card->_button = b.world.CreateObject("Open", &o->transform());
            // The panel needs the cards in its own list to refresh them, while the second list
            // lets tests pick a card by its position in the given types.
            deck->card_DWs.push_back(card);
            cards.push_back(card);
        }
    }
    // Held by reference, so the battle must be declared before the deck and outlive it.
    test::Battle& battle;
    PlayerDeckPanel* deck = nullptr;
    std::vector<Card_DW*> cards;
};

// Replaces whatever save data was there with a fresh set, then fixes two levels: the first is read
// back for the Ak47 card, and the second is the rocket launcher's 0.
void SavedLevel(test::Battle& b, int32_t ak47) {
    b.save->activeSave.playerSaveData.emplace();
    b.save->activeSave.playerSaveData->Turret_1_level = ak47;
    b.save->activeSave.playerSaveData->Turret_2_level = 0;
}

TEST(DeckTest, CardPriceGrowsAtEveryRefreshByItsSavedLevel) {
    test::Battle b;
    Deck d(b, {SoldierType::Ak47, SoldierType::RocketLauncher});
    SavedLevel(b, 2);
    b.Frame();
    Card_DW& ak47 = *d.cards[0];
    Card_DW& rocket = *d.cards[1];
    for (int refresh = 0; refresh < 2; ++refresh) d.deck->IntlilzeCards();
    EXPECT_EQ(ak47._PriceText->text, "600"); // 400 + 100 + 100
    EXPECT_EQ(ak47._text->text, "Lvl 2");
    b.game->Currency(1000);
    ak47.UpgradeType(); // charges the 600 it shows
    EXPECT_FLOAT_EQ(b.game->Currency(), 400);
    EXPECT_EQ(ak47._PriceText->text, "750"); // and 150 more at level 3
    EXPECT_EQ(ak47._text->text, "Lvl 3");
    EXPECT_EQ(b.save->GetTurrentLevel(SoldierType::Ak47), 3);
    EXPECT_FLOAT_EQ(b.save->GetTurrent(SoldierType::Ak47), 25.3125f * 1.2f);
    // A type at level 0 keeps its price however often it is shown.
    for (int refresh = 0; refresh < 5; ++refresh) rocket.Intlilze();
    EXPECT_EQ(rocket._PriceText->text, "400");
    EXPECT_EQ(rocket._text->text, "Lvl 0");
}

TEST(DeckTest, OneUpgradeViewOpenAtATime) {
    test::Battle b;
    Deck d(b, {SoldierType::Ak47, SoldierType::RocketLauncher});
    b.Frame();
    Card_DW& first = *d.cards[0];
    Card_DW& second = *d.cards[1];
    first.ShowUpgrade();
    EXPECT_TRUE(first.Upgradable->activeSelf());
    EXPECT_FALSE(first._button->activeSelf());
    EXPECT_EQ(d.deck->CurrentCard_DW.Get(), &first);
    second.ShowUpgrade();
    EXPECT_FALSE(first.Upgradable->activeSelf());
    EXPECT_TRUE(first._button->activeSelf());
    EXPECT_TRUE(second.Upgradable->activeSelf());
    EXPECT_EQ(d.deck->CurrentCard_DW.Get(), &second);
    // Upgrading closes the view and leaves no card current; it costs the price shown.
    b.game->Currency(430);
    second.UpgradeType();
    EXPECT_FALSE(second.Upgradable->activeSelf());
    EXPECT_TRUE(second._button->activeSelf());
    EXPECT_EQ(d.deck->CurrentCard_DW.Get(), nullptr);
    EXPECT_FLOAT_EQ(b.game->Currency(), 30);
}

// Spending has no floor: 100 less 150 gives -50, and the 70 gained afterwards brings it to 20. The
// deck has no cards because only the panel's cash calls are used.
TEST(DeckTest, SpendingBeyondTheCashLeavesItNegativeAndIsSaved) {
    test::Battle b;
    Deck d(b, {});
    b.Frame();
    b.game->Currency(100);
    d.deck->SpendCash(150);
    EXPECT_FLOAT_EQ(b.game->Currency(), -50);
    d.deck->GetCash(70);
    EXPECT_FLOAT_EQ(b.game->Currency(), 20);
    // The file is written some time after the change, so this wait has to come before the check
    // that it exists.
    b.Seconds(0.5); // the delayed save
    ASSERT_TRUE(b.SaveFileExists());
    // Clearing the balance in memory makes the last check meaningful: the 20 can then come only
    // from the loaded file.
    b.game->Currency(0);
    b.save->Load();
    EXPECT_FLOAT_EQ(b.game->Currency(), 20);
}

// The battle screen's unit row: one button per given soldier type, each with its covers.
struct UnitRow {
    // Builds the buttons in the order of the given types. The tests count on that order when they
    // pair a button's index with the same index in unitsData.
    explicit UnitRow(test::Battle& b, std::vector<SoldierType> types) {
        engine::CreationScope scope(b.world);
        GameObject* row = b.world.CreateObject("Units");
        panel = row->AddComponent<PlayingPanelController>();
        for (SoldierType type : types) {
            GameObject* o = b.world.CreateObject("Unit", &row->transform());
            auto* button = o->AddComponent<UnitUpgradeBtn>();
            button->turretType = type;
            button->rice = b.world.CreateObject("Price", &o->transform())->AddComponent<engine::ui::Text>();
            button->Lvl = b.world.CreateObject("Level", &o->transform())->AddComponent<engine::ui::Text>();
            button->Blocker = b.world.CreateObject("Blocker", &o->transform());
            button->highlighter = b.world.CreateObject("Highlighter", &o->transform());
            button->LockedObject = b.world.CreateObject("Locked", &o->transform());
            panel->unitUpgradeBtns.push_back(button);
            buttons.push_back(button);
        }
    }
    PlayingPanelController* panel = nullptr;
    std::vector<UnitUpgradeBtn*> buttons;
};

// A locked button shows neither cover. An unlocked one is highlighted when the balance is at least
// the price, and blocked otherwise. A price of 0 is still out of reach at a balance of -20.
TEST(UnitButtonsTest, CoversFollowThePriceTheBalanceAndTheLock) {
    struct Case {
        float cash;
        float price;
        bool locked;
        bool blocker;
        bool highlighter;
    };
    const Case cases[] = {
        {100, 100, false, false, true}, // exactly affordable
        {99, 100, false, true, false},  {500, 100, false, false, true},
        {0, 100, true, false, false}, // locked: neither, whatever the balance
        {500, 100, true, false, false}, {-20, 0, false, true, false},
    };
    for (const Case& c : cases) {
        // A new battle for each case keeps covers and balances from carrying over.
        test::Battle b;
        UnitRow r(b, {SoldierType::Ak47});
        b.levels->unitsData[0].price = c.price;
        b.game->Currency(c.cash);
        UnitUpgradeBtn& button = *r.buttons[0];
        button.LockedObject->SetActive(c.locked);
        // Called directly and without a frame, so the covers must be settled from the values as
        // they stand at this moment.
        button.CheckAvalibilty();
        SCOPED_TRACE(testing::Message()
                     << "cash " << c.cash << " price " << c.price << " locked " << c.locked);
        EXPECT_EQ(button.Blocker->activeSelf(), c.blocker);
        EXPECT_EQ(button.highlighter->activeSelf(), c.highlighter);
    }
}

// At level 2 the buttons with unlock levels 1 and 2 open, and the one with 3 stays locked. A
// button therefore opens when the level equals its unlock level, not only when it passes it.
TEST(UnitButtonsTest, RowUnlocksByLevelAndFollowsTheBalance) {
    test::Battle b;
    UnitRow r(b, {SoldierType::Ak47, SoldierType::RocketLauncher, SoldierType::Type3});
    b.levels->unitsData[0].price = 100;
    b.levels->unitsData[1].price = 2.5f;
    b.levels->unitsData[2].price = 400;
    r.buttons[0]->unlockLevel = 1;
    r.buttons[1]->unlockLevel = 2;
    r.buttons[2]->unlockLevel = 3;
    b.game->levelNo = 2;
    b.game->Currency(150);
    b.Frames(2); // the save loads; the row unlocks what level 2 reached and checks the balance
    EXPECT_FALSE(r.buttons[0]->LockedObject->activeSelf());
    EXPECT_FALSE(r.buttons[1]->LockedObject->activeSelf());
    EXPECT_TRUE(r.buttons[2]->LockedObject->activeSelf());
    EXPECT_EQ(r.buttons[0]->Lvl->text, "Lvl. 1"); // the card's saved level
    // Prices keep a fraction when they have one; the next one, 400, is written without decimals.
    EXPECT_EQ(r.buttons[1]->rice->text, "2.5");
    EXPECT_EQ(r.buttons[2]->rice->text, "400");
    EXPECT_TRUE(r.buttons[0]->highlighter->activeSelf());
    EXPECT_FALSE(r.buttons[2]->highlighter->activeSelf());
    // The price of 400 is above the balance of 150, but the lock takes precedence and keeps the
    // blocker off.
    EXPECT_FALSE(r.buttons[2]->Blocker->activeSelf());
    // The balance drops below the rifleman's price: its cover comes at the next frame.
    b.game->SpendCash(60);
    b.Frame();
    // After the spending 90 is left, which is below 100 but above 2.5, so the first button changes
    // its covers and the second keeps its highlight.
    EXPECT_TRUE(r.buttons[0]->Blocker->activeSelf());
    EXPECT_FALSE(r.buttons[0]->highlighter->activeSelf());
    EXPECT_TRUE(r.buttons[1]->highlighter->activeSelf());
    // Entering a level from the stage selector checks the row too.
    b.game->Currency(1000);
    b.levels->StarterMachines();
    // No frame runs after StarterMachines, so the check has to happen inside that call.
    EXPECT_TRUE(r.buttons[0]->highlighter->activeSelf());
}

TEST(RankUpTest, BadgeShowsTheRankAndStaysWhereItsTargetWent) {
    test::Battle b;
    engine::ui::Sprite ranks[3];
    // The table keeps the addresses of these local sprites, and the test compares addresses, so it
    // matters which sprite is shown and not what it contains.
    for (auto& rank : ranks) b.levels->ranksDatas.push_back(RanksData{&rank});
    GameObject* camera = nullptr;
    RankUp* badge = nullptr;
    GameObject* tower = nullptr;
    {
        // The inner block closes the scope before the badge is first used, by which time its image
        // has been assigned.
        engine::CreationScope scope(b.world);
        camera = b.world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 10, -30});
        GameObject* o = b.world.CreateObject("Badge", &b.canvas->gameObject().transform());
        o->AddComponent<engine::ui::RectTransform>();
        badge = o->AddComponent<RankUp>();
        badge->rankImage = o->AddComponent<engine::ui::Image>();
        tower = b.world.CreateObject("Tower");
    }
    // The rank is a zero-based index into the table, so 2 picks the last of the three sprites.
    badge->intilize(2, &tower->transform(), {0, 3, 0});
    EXPECT_EQ(badge->rankImage->sprite, &ranks[2]);
    badge->intilize(7, &tower->transform(), {0, 3, 0}); // no such rank: the picture stays
    EXPECT_EQ(badge->rankImage->sprite, &ranks[2]);
    b.Frame();
    auto* rect = badge->GetComponent<engine::ui::RectTransform>();
    engine::vec2 first = rect->anchoredPosition;
    tower->transform().SetPosition({5, 0, 0});
    b.Frame();
    engine::vec2 moved = rect->anchoredPosition;
    // Only the direction is checked: a tower moved towards +x takes its badge to a larger x on the
    // canvas, by an amount that depends on the camera.
    EXPECT_GT(moved.x, first.x);
    // The badge must outlive its target and stop following it. Both coordinates have to match the
    // last position exactly, with no jump to the origin.
    engine::Destroy(tower);
    b.Frame();
    b.Frame();
    EXPECT_EQ(rect->anchoredPosition.x, moved.x);
    EXPECT_EQ(rect->anchoredPosition.y, moved.y);
}

} // namespace
