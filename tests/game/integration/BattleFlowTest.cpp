// A level played from start to win or loss on small layouts built in code.

#include <gtest/gtest.h>

#include "Battle.h"
#include "game/airship/BombLoader.h"
#include "game/bullets/BulletController.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/enemies/HealthBar.h"
#include "game/map/GameLevelsMap.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileSystem.h"
#include "game/structures/GasTank.h"

namespace {

// Notes the moment a target's intact look is hidden: the moment it is destroyed.
std::vector<std::string>* gFallen = nullptr;
class FallSpy : public engine::Component {
public:
    std::string kind;
    void OnDisable() override {
        if (gFallen) gFallen->push_back(kind);
    }
};

PlayerSaveData SavedRecord(const test::Battle& b) {
    SaveFileRead read = ReadSaveFile(RealFileSystem(), b.SaveFile());
    EXPECT_EQ(read.status, SaveFileStatus::Loaded) << read.error;
    return read.data.playerSaveData.value_or(PlayerSaveData{});
}

// The player leaves the map and starts the level, then deflects the stick... here the game is
// started directly, as the stick would.
void StartLevel(test::Battle& b) {
    b.Frame(); // the airship loads the save; the front line registers its targets
    b.save->SecondLoad();
    b.game->HasStarted(true);
}

} // namespace

TEST(BattleFlowTest, NormalBombOnTheLastBunkerWinsAfterOneSecond) {
    test::Battle b({0, 20, 0});
    BunkerController* bunker = b.AddBunker({0, 0, 0}, 250, 0);
    StartLevel(b);
    ASSERT_EQ(b.front->allCount, 1);
    ASSERT_TRUE(b.SaveFileExists()); // the first load creates the file

    // The sight finds the bunker below and drops a bomb; the bomb falls onto it.
    int frames = 0;
    while (!bunker->isDestroyed && frames < 600) {
        b.Frame();
        ++frames;
    }
    ASSERT_TRUE(bunker->isDestroyed) << "no bomb reached the bunker in 10 s";
    EXPECT_TRUE(bunker->destored->activeSelf());
    EXPECT_FALSE(bunker->original->activeSelf());
    EXPECT_TRUE(b.aim->buidlingControllers.empty());
    EXPECT_TRUE(b.front->targets.empty());

    // Nothing is paid until the second is up.
    b.Frames(50);
    EXPECT_EQ(b.game->Currency(), 0.0f);
    EXPECT_FALSE(b.game->hasWon);
    b.Frames(12);
    EXPECT_EQ(b.game->Currency(), 500.0f);
    EXPECT_TRUE(b.game->hasWon);
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Winning);
    EXPECT_EQ(b.game->levelNo, 2);
    PlayerSaveData saved = SavedRecord(b);
    EXPECT_EQ(saved.levelNo, 2);
    EXPECT_EQ(saved.currency, 500.0f);
    // The bar has slid to full.
    b.Seconds(0.6);
    EXPECT_FLOAT_EQ(b.bar->_slider->value(), 1.0f);
    EXPECT_EQ(b.bar->percentageText->text, "100%");
}

TEST(BattleFlowTest, AirshipDestroyedByRocketsLosesAndNothingIsSavedWhileLost) {
    test::Battle b({0, 20, 0});
    b.airship->health = 30; // three rockets of 10
    // A manned bunker off to the side, within the bunker distance, out of the sight's reach.
    b.AddBunker({30, 0, 0}, 1000, 1);
    StartLevel(b);
    PlayerSaveData before = SavedRecord(b);

    // Its slot turns toward the airship and fires a rocket every 2 s; each one flies up and hits.
    int frames = 0;
    while (!b.airship->isDead && frames < 60 * 30) {
        b.Frame();
        ++frames;
    }
    ASSERT_TRUE(b.airship->isDead);
    // Volleys at 2, 4 and 6 s; each rocket takes about 0.6 s to climb to the airship.
    EXPECT_NEAR(frames / 60.0, 6.6, 0.2);
    EXPECT_FLOAT_EQ(b.airship->health, 0);
    EXPECT_TRUE(b.game->hasLost);
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Losing);

    // Cash still changes hands during the loss, but the file stays as it was.
    b.game->GetCash(100);
    b.Seconds(1);
    PlayerSaveData after = SavedRecord(b);
    EXPECT_TRUE(SameBits(before, after));
}

TEST(BattleFlowTest, GasTankDestroysBunkerBuildingAndUnitInThatOrderOfKinds) {
    test::Battle b({200, 20, 200}); // the airship far away: nothing shoots
    GasTank* tank = b.AddGasTank({0, 0, 0}, 10, {30, 10, 30});
    TargetController* unit = b.AddUnit({5, 0, 0}, TargetType::Tank);
    BuidlingController* building = b.AddBuilding({-6, 0, 0});
    BunkerController* bunker = b.AddBunker({0, 0, 8}, 5000, 0);
    BunkerController* outside = b.AddBunker({40, 0, 0}, 5000, 0);
    StartLevel(b);
    b.Frames(2); // the blast zone lists what stands in it
    ASSERT_EQ(tank->detector->buidlings.size(), 1u);
    ASSERT_EQ(tank->detector->buidlingControllers.size(), 1u);
    ASSERT_EQ(tank->detector->targets.size(), 1u);

    std::vector<std::string> fallen;
    gFallen = &fallen;
    for (auto [model, kind] : {std::pair{unit->original.Get(), "unit"},
                               {building->original.Get(), "building"},
                               {bunker->original.Get(), "bunker"}})
        model->AddComponent<FallSpy>()->kind = kind;

    EXPECT_TRUE(tank->GetShot(10));
    EXPECT_TRUE(tank->exploded);
    EXPECT_TRUE(bunker->isDestroyed);
    EXPECT_TRUE(building->isDestroyed);
    EXPECT_TRUE(unit->isDead);
    EXPECT_FALSE(outside->isDestroyed);
    EXPECT_EQ(b.front->currentCount, 3);
    ASSERT_EQ(b.front->targets.size(), 1u);
    EXPECT_EQ(b.front->targets[0].Get(), &outside->transform());
    EXPECT_EQ(fallen, (std::vector<std::string>{"bunker", "building", "unit"}));
    gFallen = nullptr;
}

TEST(BattleFlowTest, StartingTheLevelFromTheMapStartsBarLoaderAndAirship) {
    test::Battle b({0, 20, 0});
    b.save->activeSave.playerSaveData.emplace().AirShipSpeed = 6;
    engine::GameObject* mapObject = b.world.CreateObject("LevelsMap");
    auto* map = mapObject->AddComponent<GameLevelsMap>();
    map->collection = b.world.CreateObject("MapScreen", &mapObject->transform());
    map->mapController = b.world.CreateObject("MapScroller", &mapObject->transform());
    map->mapController->SetActive(false);
    engine::GameObject* loaderObject = b.world.CreateObject("BombLoader");
    auto* loader = loaderObject->AddComponent<BombLoader>();
    loader->collection = b.world.CreateObject("BombButton", &loaderObject->transform());
    loader->collection->SetActive(false);
    b.bar->collection = b.world.CreateObject("WarPanel", &b.bar->transform());
    b.bar->collection->SetActive(false);
    b.Frame();
    EXPECT_TRUE(b.save->hasLoaded);
    EXPECT_TRUE(map->mapController->activeSelf()); // loading starts the map view
    EXPECT_FALSE(b.airship->healthBar);

    map->StartLevel();
    EXPECT_FALSE(map->collection->activeSelf());
    EXPECT_TRUE(b.bar->collection->activeSelf());
    EXPECT_TRUE(loader->collection->activeSelf());
    ASSERT_TRUE(b.airship->healthBar);
    EXPECT_FALSE(b.airship->healthBar->gameObject().activeSelf());
    EXPECT_EQ(b.airship->healthBar->transform().parent(), b.canvas->healthPanel.Get());
    EXPECT_FLOAT_EQ(b.airship->playerSpeed, 6);
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Idle); // until the stick is deflected
    b.Stick({0, 1});
    b.Frames(2);
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Playing);
}
