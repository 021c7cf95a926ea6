// A level ends once: after a win or a loss nothing left in the battle pays, counts or turns the
// outcome round - the airship's gun and bomb sight, a wreck reported late, the towers, the hearts,
// a second loss or win, a touch on the stick.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Battle.h"
#include "DefenseLayout.h"
#include "game/airship/AirShipTurretController.h"
#include "game/towers/IncomeController.h"
#include "game/towers/IncomeTowerController.h"

namespace {

using engine::vec3;

// The small level every case plays: the airship over a building (the sight's), a tank in its gun's
// reach, a tower of the home base paying every half second, three hearts.
struct Level {
    test::Battle b{{0, 20, 0}};
    test::LostLevels lost;
    BuidlingController* below = nullptr;
    TargetController* tank = nullptr;
    AirShipTurretController* gun = nullptr;
    IncomeTowerController* tower = nullptr;
    HeartsPanelController* hearts = nullptr;

    Level() {
        below = b.AddBuilding({0, 0, 0}, 5000);
        tank = b.AddUnit({25, 0, 0}, TargetType::Tank);
        tank->health = 1; // one bullet of the gun would finish it
        hearts = test::AddHearts(b);
        engine::CreationScope scope(b.world);
        engine::GameObject* g = b.world.CreateObject("Gun", &b.airship->transform());
        gun = g->AddComponent<AirShipTurretController>();
        gun->turretBarrel = &b.world.CreateObject("Barrel", &g->transform())->transform();
        gun->aimBarrels.push_back(&b.world.CreateObject("Muzzle", gun->turretBarrel.Get())->transform());
        gun->aimSight = gun->turretBarrel;
        gun->ShotingMaxDistance = 100;
        gun->_damage = 50;
        gun->fireRateTimer = 10; // the first shot an eighth of a second in
        b.world.CreateObject("Income")->AddComponent<IncomeController>()->incomePerLevel = 10;
        engine::GameObject* t = b.world.CreateObject("Tower");
        t->transform().SetPosition({-40, 0, -40});
        tower = t->AddComponent<IncomeTowerController>();
        tower->TowerSpeed = 0.5f;
    }
    void Start() {
        b.Frame();
        b.save->SecondLoad();
        b.game->HasStarted(true);
        b.Frame();
    }
};

// What a level's end settles, taken once it has ended and again after the case's try.
struct Outcome {
    float cash;
    int32_t levelNo;
    bool won, lost;
    GameManager::PlayingState state;
    int32_t destroyed;
    float bar;
    int hearts, lossReports;
    float airshipHealth;
    bool operator==(const Outcome&) const = default;
};
std::string Describe(const Outcome& o) {
    return "cash " + std::to_string(o.cash) + ", level " + std::to_string(o.levelNo) +
           (o.won ? ", won" : "") + (o.lost ? ", lost" : "") + ", state " +
           std::to_string(static_cast<int>(o.state)) + ", destroyed " + std::to_string(o.destroyed) +
           ", bar " + std::to_string(o.bar) + ", hearts " + std::to_string(o.hearts) + ", loss reports " +
           std::to_string(o.lossReports) + ", airship " + std::to_string(o.airshipHealth);
}
Outcome Take(Level& l) {
    return {l.b.game->Currency(),
            l.b.game->levelNo,
            l.b.game->hasWon,
            l.b.game->hasLost,
            l.b.game->playingState,
            l.b.front->currentCount,
            l.b.bar->_slider->value(),
            test::HeartsShown(*l.hearts),
            l.lost.count(),
            l.b.airship->health};
}

enum class End { Won, Lost };

// The two ends. A win: the last targets fall, and the second after it pays the reward. A loss:
// the airship is destroyed.
void EndLevel(Level& l, End end) {
    if (end == End::Won) {
        l.tank->GetShot(1000);
        l.below->GetShot(100000);
        l.b.Seconds(1.2);
        ASSERT_TRUE(l.b.game->hasWon);
    } else {
        l.b.airship->GetShot(1000);
        ASSERT_TRUE(l.b.game->hasLost);
    }
    l.b.Seconds(0.7); // the bar's slide ends
}

struct Case {
    const char* name;
    End end;
    std::function<void(Level&)> tryIt;
};

const Case kCases[] = {
    // After a loss.
    {"the gun shoots the last unit", End::Lost, [](Level& l) { l.below->GetShot(100000), l.b.Seconds(3); }},
    {"the sight bombs the building below", End::Lost,
     [](Level& l) { l.tank->GetShot(1000), l.b.Seconds(3); }},
    {"the last targets fall to bombs already falling", End::Lost,
     [](Level& l) { l.tank->GetShot(1000), l.below->GetShot(100000), l.b.Seconds(2); }},
    {"a wreck is reported to the front line", End::Lost,
     [](Level& l) { l.b.front->RemoveObject(&l.tank->transform()), l.b.Seconds(2); }},
    {"the win routine is started (testing key W)", End::Lost,
     [](Level& l) { l.b.airship->PlayerWon(), l.b.Seconds(2); }},
    {"the tower finishes its cycles", End::Lost, [](Level& l) { l.b.Seconds(3); }},
    {"a unit reaches the end of its road", End::Lost, [](Level& l) { l.hearts->OneHeartLost(); }},
    {"a second loss (the killer volume)", End::Lost, [](Level& l) { l.b.airship->playerLost(); }},
    {"the stick is touched", End::Lost, [](Level& l) { l.b.game->HasStarted(true), l.b.Seconds(1); }},
    {"the game is told it was won", End::Lost, [](Level& l) { l.b.game->HasWon(true); }},
    // After a win.
    {"the airship is shot down", End::Won, [](Level& l) { l.b.airship->GetShot(1000), l.b.Seconds(1); }},
    {"the killer volume", End::Won, [](Level& l) { l.b.airship->playerLost(); }},
    {"the last target is reported again", End::Won,
     [](Level& l) { l.b.front->RemoveObject(&l.below->transform()), l.b.Seconds(2); }},
    {"the win routine is started again", End::Won,
     [](Level& l) { l.b.airship->PlayerWon(), l.b.Seconds(2); }},
    {"the tower finishes its cycles", End::Won, [](Level& l) { l.b.Seconds(3); }},
    {"a unit reaches the end of its road", End::Won, [](Level& l) { l.hearts->OneHeartLost(); }},
    {"the stick is touched", End::Won, [](Level& l) { l.b.game->HasStarted(true), l.b.Seconds(1); }},
    {"the game is told it was won again", End::Won, [](Level& l) { l.b.game->HasWon(true); }},
};

} // namespace

TEST(LevelEndsOnceTest, NothingPaysOrCountsAfterTheLevelEnded) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.end == End::Won ? "won, then " : "lost, then ") + c.name);
        Level l;
        l.Start();
        EndLevel(l, c.end);
        const Outcome ended = Take(l);
        c.tryIt(l);
        const Outcome after = Take(l);
        EXPECT_TRUE(after == ended) << "ended: " << Describe(ended) << "\nafter: " << Describe(after);
    }
}

// The second between the last target's fall and the reward belongs to the win: nothing in it
// turns the win into a loss or costs a star's health.
TEST(LevelEndsOnceTest, TheWinIsDecidedWhenTheLastTargetFalls) {
    const std::pair<const char*, std::function<void(Level&)>> inTheSecond[] = {
        {"the airship is shot down", [](Level& l) { l.b.airship->GetShot(1000); }},
        {"the killer volume", [](Level& l) { l.b.airship->playerLost(); }},
        {"the third heart is lost",
         [](Level& l) {
             for (int i = 0; i < 3; ++i) l.hearts->OneHeartLost();
         }},
    };
    for (const auto& [name, tryIt] : inTheSecond) {
        SCOPED_TRACE(name);
        Level l;
        l.Start();
        l.tank->GetShot(1000);
        l.below->GetShot(100000);
        l.b.Seconds(0.5);
        tryIt(l);
        l.b.Seconds(1);
        EXPECT_TRUE(l.b.game->hasWon);
        EXPECT_FALSE(l.b.game->hasLost);
        EXPECT_EQ(l.b.game->Currency(), 500.0f + 0); // the reward once; the tower paid nothing since
        EXPECT_EQ(l.b.game->levelNo, 2);
        EXPECT_EQ(l.b.airship->health, l.b.airship->_health);
        EXPECT_EQ(l.lost.count(), 0);
    }
}
