// What a won level pays and shows: the stars, the reward, the progress bar of the winning panel and
// the short-lived pop-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Battle.h"
#include "engine/core/Template.h"
#include "engine/ui/Widgets.h"
#include "game/progression/FillabeImageController.h"
#include "game/progression/LevelRewards.h"
#include "game/progression/PlusPopupController.h"
#include "game/progression/SavedPlayer.h"
#include "game/progression/XP_CollectionPanel.h"
#include "game/save/LevelProgress.h"
#include "game/save/SaveData.h"

using namespace engine;

TEST(LevelRewardsTest, TheMedalsComeFromLivesHealthLeftAndTimeTaken) {
    constexpr int32_t kLives = LevelProgress::kNoLifeLost, kHealth = LevelProgress::kAboveHalfHealth,
                      kTime = LevelProgress::kUnderTime;
    struct Case {
        bool lifeLost;
        float health;
        double seconds;
        int32_t medals;
    };
    const Case cases[] = {
        {false, 1.0f, 30, kLives | kHealth | kTime},
        {false, 0.51f, 60, kLives | kHealth | kTime},
        {false, 0.5f, 60, kLives | kTime},
        {true, 1.0f, 60.5, kHealth},
        {true, 0.1f, 200, 0},
        {false, 0.1f, 200, kLives},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelRewards::Medals(c.lifeLost, c.health, c.seconds, 60, 0.5f), c.medals)
            << c.lifeLost << " " << c.health << " " << c.seconds;
}

TEST(LevelRewardsTest, TheChallengesNameTheLevelsTime) {
    EXPECT_EQ(LevelRewards::Challenges(75),
              (std::vector<std::string>{"No life lost", "Health over 50%", "Under 1:15"}));
    EXPECT_EQ(LevelRewards::Challenges(130.9).back(), "Under 2:10");
    EXPECT_EQ(LevelRewards::Challenges(-3).back(), "Under 0:00");
}

TEST(LevelRewardsTest, TheRewardGrowsWithTheLevelAndTheStars) {
    struct Case {
        int level, stars, reward;
    };
    // Each level past the first adds 50 to the base of 100, and 3, 2 or 1 stars pay 100, 80 or 60
    // percent. Level 12 gives 100 + 11 * 50 = 650, and one star leaves 390 of it.
    const Case cases[] = {{1, 3, 100}, {1, 2, 80}, {1, 1, 60}, {2, 3, 150}, {12, 3, 650}, {12, 1, 390}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelRewards::Reward(c.level, c.stars, 100, 50), c.reward) << c.level << " " << c.stars;
}

// A harder stage of a won level pays its tier's times the level's reward, capped like any reward.
TEST(LevelRewardsTest, AHarderStagePaysItsTiersTimesTheReward) {
    struct Case {
        int level, stars;
        float tier;
        int reward;
    };
    const Case cases[] = {
        {1, 3, 1.0f, 100}, {1, 3, 1.5f, 150}, {2, 1, 2.5f, 225}, {1, 2, 0.0f, 0}, {3, 3, -2.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelRewards::Reward(c.level, c.stars, 100, 50, c.tier), c.reward)
            << c.level << " " << c.tier;
    EXPECT_EQ(LevelRewards::Reward(kLastLevelNo, 3, 100, 60, 3.0f), static_cast<int32_t>(kMostCash));
    EXPECT_EQ(LevelRewards::Reward(2, 3, 100, 50, std::nanf("")), 150)
        << "a tier that is no number pays as stage 1";
}

// At the last level a save may hold the reward is still paid in full; past it (a save that was never
// checked) it is capped, never wrapped below nothing.
TEST(LevelRewardsTest, TheRewardAtTheLastLevelIsPaidAndNoLevelPaysAWrappedSum) {
    EXPECT_EQ(LevelRewards::Reward(kLastLevelNo, 3, 100, 60), 100 + 60 * (kLastLevelNo - 1));
    EXPECT_EQ(LevelRewards::Reward(kLastLevelNo, 1, 100, 60), (100 + 60 * (kLastLevelNo - 1)) * 3 / 5);
    for (int32_t level : {35'791'395, 35'791'396, 2'147'483'600, INT32_MAX})
        EXPECT_EQ(LevelRewards::Reward(level, 3, 100, 60), static_cast<int32_t>(kMostCash)) << level;
}

namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    test::Battle battle;
    FillabeImageController* bar = nullptr;

    ProgressBarTest() {
        CreationScope scope(battle.world);
        GameObject* o = battle.world.CreateObject("ProgressBar");
        bar = o->AddComponent<FillabeImageController>();
        bar->_fore = battle.world.CreateObject("Fore", &o->transform())->AddComponent<ui::Image>();
        bar->_foreText = battle.world.CreateObject("Percent", &o->transform())->AddComponent<ui::Text>();
        bar->collection = battle.world.CreateObject("Collection", &o->transform());
        bar->collection->SetActive(false);
        battle.Frame(); // the save is loaded
    }
    float Saved() { return SavedPlayerRecord()->fillableImage; }
};

} // namespace

TEST_F(ProgressBarTest, FromFortyPercentByThirtyTheBarFillsToSeventyAndSavesIt) {
    SavedPlayerRecord()->fillableImage = 0.4f;
    bar->FillObject(0.3f);
    EXPECT_EQ(bar->_foreText->text, "40%");
    EXPECT_FLOAT_EQ(bar->_fore->fillAmount, 0.4f);
    EXPECT_TRUE(bar->collection->activeSelf());
    // Counted from the call, 0.45 is inside the wait, 0.55 past it, 3.45 just short of the end at
    // 0.5 + 3.0, and 3.65 past it. The save is due at about 4.5, so 4.75 finds it.
    battle.Seconds(0.45);
    EXPECT_FALSE(bar->canstart);
    EXPECT_FLOAT_EQ(bar->curr, 0.4f) << "it waits half a second";
    battle.Seconds(0.1);
    EXPECT_TRUE(bar->canstart);
    battle.Seconds(2.9);
    EXPECT_LT(bar->curr, 0.7f) << "a tenth a second: three seconds for 0.3";
    battle.Seconds(0.2);
    EXPECT_FLOAT_EQ(bar->curr, 0.7f);
    EXPECT_EQ(bar->_foreText->text, "70%");
    EXPECT_FLOAT_EQ(Saved(), 0.4f) << "saved a second after it stops";
    battle.Seconds(1.1);
    EXPECT_FLOAT_EQ(Saved(), 0.7f);
    ASSERT_TRUE(battle.SaveFileExists());
}

TEST_F(ProgressBarTest, AFullBarIsSavedAsEmpty) {
    SavedPlayerRecord()->fillableImage = 0.8f;
    bar->FillObject(0.2f);
    // Half a second of waiting, two seconds for the 0.2 and one more until the save, with half a
    // second to spare.
    battle.Seconds(0.5 + 2.0 + 1.5);
    EXPECT_FLOAT_EQ(bar->curr, 0);
    EXPECT_FLOAT_EQ(Saved(), 0);
    EXPECT_EQ(bar->_foreText->text, "100%") << "the bar showed full before it started over";
}

TEST_F(ProgressBarTest, ATargetPastFullStopsAtFullAndFinishes) {
    SavedPlayerRecord()->fillableImage = 0.9f;
    bar->FillObject(0.5f);
    // 0.9 + 0.5 would be 1.4, but the fill stops at 1 after one second, so the save falls within
    // these three.
    battle.Seconds(0.5 + 1.0 + 1.5);
    EXPECT_FLOAT_EQ(Saved(), 0);
}

TEST(PlusPopupTest, GoesOneAndAHalfSecondsAfterItAppears) {
    test::Battle battle;
    // A Ref turns false once its object is gone; a plain pointer could not tell.
    Ref<GameObject> popup;
    {
        CreationScope scope(battle.world);
        GameObject* o = battle.world.CreateObject("Plus");
        o->AddComponent<PlusPopupController>();
        popup = o;
    }
    battle.Seconds(1.4);
    EXPECT_TRUE(popup);
    battle.Seconds(0.2);
    EXPECT_FALSE(popup);
}

namespace {

GameObject* BuildWave(World& w, Transform* parent) {
    GameObject* o = w.CreateObject("CoinWave", parent);
    o->AddComponent<ui::RectTransform>();
    o->SetActive(false);
    return o;
}

// The panel is given the address of the wave member, so this struct must stay where it was built
// for as long as the panel is used.
struct CashWaves {
    test::Battle battle;
    FunctionTemplate wave{"CoinWave", BuildWave};
    XP_CollectionPanel* panel = nullptr;
    CashWaves() {
        CreationScope scope(battle.world);
        GameObject* o = battle.world.CreateObject("XP", &battle.canvas->transform());
        o->AddComponent<ui::RectTransform>();
        panel = o->AddComponent<XP_CollectionPanel>();
        panel->cashWaves.ptr = &wave;
        GameObject* coin = battle.world.CreateObject("Coin", &battle.canvas->transform());
        coin->AddComponent<ui::RectTransform>()->anchoredPosition = {300, 600};
        panel->_CoinOrigin = &coin->transform();
    }
    int Waves() const { return panel->transform().childCount(); }
};

} // namespace

TEST(CashWavesTest, ASentRewardIsPaidAsItsWaveTurnsForTheCounterAndTheWaveThenGoes) {
    CashWaves c;
    c.battle.Frame();
    c.battle.game->Currency(10);
    c.panel->SendReward({100, 200, 0}, 25);
    EXPECT_EQ(c.Waves(), 1);
    EXPECT_FLOAT_EQ(c.panel->transform().GetChild(0)->localScale().x, 0.5f);
    // The wave is there at once, but the 25 arrives only between 0.4 and 0.6 seconds after the
    // call.
    c.battle.Seconds(0.4);
    EXPECT_FLOAT_EQ(c.battle.game->Currency(), 10);
    c.battle.Seconds(0.2);
    EXPECT_FLOAT_EQ(c.battle.game->Currency(), 35);
    EXPECT_EQ(c.Waves(), 1) << "on its way to the counter";
    c.battle.Seconds(1.1);
    EXPECT_EQ(c.Waves(), 0);
}

TEST(CashWavesTest, AWaveFromTheBattlefieldStartsAFifthOfASecondLaterAndPaysNothing) {
    CashWaves c;
    c.battle.Frame();
    c.battle.game->Currency(10);
    Ref<GameObject> wreck = c.battle.world.CreateObject("Wreck");
    c.panel->PlayCahswaves(wreck.Get(), 50);
    c.battle.world.DestroyImmediate(wreck.Get()); // gone at once: its wave still flies from where it was
    // The wave comes only after the wreck is destroyed, so its starting place has to be read
    // during the call and not after the delay.
    EXPECT_EQ(c.Waves(), 0);
    c.battle.Seconds(0.25);
    EXPECT_EQ(c.Waves(), 1);
    c.battle.Seconds(0.65);
    EXPECT_EQ(c.Waves(), 0);
    EXPECT_FLOAT_EQ(c.battle.game->Currency(), 10);
}
