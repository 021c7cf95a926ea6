// The level catalogue: table lookups by the shared enumerations, the steps of entering a level, and
// the names content files use for the enumerations and fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "game/state/GameHooks.h"
#include "game/state/LevelsController.h"

using namespace engine;

namespace {
class LevelsControllerTest : public ::testing::Test {
protected:
    // Gives row i a health of 100 * (i + 1), so a lookup's result reveals which row it hit: row 0
    // has 100 and row 7 has 800. Two unit rows exist, and row 1 alone gets a fire rate here, so
    // the lookup tests can also ask for a unit kind past the end of the table.
    void SetUp() override {
        CreationScope scope(world);
        levels = world.CreateObject("Levels")->AddComponent<LevelsController>();
        for (int i = 0; i < 8; ++i) {
            EnemiesData row;
            row.name = "enemy " + std::to_string(i);
            row.health = 100 * (i + 1);
            levels->enemiesData.push_back(row);
        }
        levels->unitsData.resize(2);
        levels->unitsData[1].weaponFireRate = 0.7f;
    }
    // The hooks are static and the tests fill them with lambdas that capture local variables by
    // reference. Leaving one set would let a later test call into a vector that no longer exists.
    void TearDown() override {
        GameHooks::checkBunkersUnlockability = {};
        GameHooks::checkPricables = {};
        GameHooks::intilizeAllProgressLines = {};
    }
    World world;
    LevelsController* levels = nullptr;
};
} // namespace

TEST_F(LevelsControllerTest, TheLastCreatedIsTheInstance) {
    EXPECT_EQ(LevelsController::instance.Get(), levels);
    // A later controller takes the instance over from the first without an error, even though the
    // first one still exists in the world.
    auto* second = world.CreateObject("Levels2")->AddComponent<LevelsController>();
    EXPECT_EQ(LevelsController::instance.Get(), second);
}

// The enumeration's value is the row index. SoliderAk47 is 0 and gives 100, and BoatLarge is 7 and
// gives 100 * 8 = 800. Reordering either the table or the enumeration would hand enemies each
// other's data.
TEST_F(LevelsControllerTest, EnemyRowsAreFoundByTheirKindsValue) {
    EXPECT_EQ(levels->GetEnemyUnitData(TargetType::SoliderAk47)->health, 100);
    EXPECT_EQ(levels->GetEnemyUnitData(TargetType::Hmvee)->name, "enemy 1");
    EXPECT_EQ(levels->GetEnemyUnitData(TargetType::BoatLarge)->health, 800);
}

TEST_F(LevelsControllerTest, AKindWithoutARowFindsNothing) {
    // Rows 0 to 2 remain, so Artillery's value is now past the end. The -1 below checks the lower
    // bound as well: both cases must give null and not read outside the vector.
    levels->enemiesData.resize(3);
    EXPECT_EQ(levels->GetEnemyUnitData(TargetType::Artillery), nullptr);
    EXPECT_EQ(levels->GetEnemyUnitData(static_cast<TargetType>(-1)), nullptr);
    EXPECT_EQ(levels->GetUnitData(SoldierType::Type3), nullptr);
    // An exact float comparison is fine here, as the stored 0.7f is read back without arithmetic.
    EXPECT_EQ(levels->GetUnitData(SoldierType::RocketLauncher)->weaponFireRate, 0.7f);
}

// Each hook adds its name when it runs, so comparing the whole vector checks the order and also
// that no step runs twice.
TEST_F(LevelsControllerTest, EnteringALevelRunsBunkersThenDeckThenProgressLine) {
    std::vector<std::string> steps;
    GameHooks::checkBunkersUnlockability = [&] { steps.push_back("bunkers"); };
    GameHooks::checkPricables = [&] { steps.push_back("pricables"); };
    GameHooks::intilizeAllProgressLines = [&] { steps.push_back("progressLine"); };
    levels->StarterMachines();
    EXPECT_EQ(steps, (std::vector<std::string>{"bunkers", "pricables", "progressLine"}));
}

TEST_F(LevelsControllerTest, EnteringALevelSkipsStepsNobodyProvides) {
    std::vector<std::string> steps;
    // The other two hooks stay empty. Calling an empty std::function throws
    // std::bad_function_call, so StarterMachines has to test each hook before it calls it.
    GameHooks::checkPricables = [&] { steps.push_back("pricables"); };
    levels->StarterMachines();
    EXPECT_EQ(steps, (std::vector<std::string>{"pricables"}));
}

// Two calls take the player's number from 0 to -2, so there is no floor at zero, and the AI's
// separate number must stay as it was.
TEST_F(LevelsControllerTest, RepeatingAWaveLowersThePlayersWaveNumber) {
    levels->RepeateSameWave();
    levels->RepeateSameWave();
    EXPECT_EQ(levels->CurrentNum_Player, -2);
    EXPECT_EQ(levels->CurrentNum_AI, 0);
}

// Content refers to members by name, while code uses some values as table indexes, so both halves
// of the pair are pinned. Renaming or reordering a member breaks one of these rows. An enumeration
// nested in a class is registered under the class name, a dot and its own name.
TEST(SharedEnumerationsTest, ContentNamesEveryMemberWithItsFixedValue) {
    struct Member {
        const char* enumeration;
        const char* member;
        int value;
    };
    // The spellings are part of the contract, including their letter case: SoldierType has "None"
    // where WeaponType has "none", and BombType has a member called "path3".
    const Member members[] = {
        {"SoldierType", "Ak47", 0},
        {"SoldierType", "None", 4},
        {"WeaponType", "Rifle", 0},
        {"WeaponType", "none", 4},
        {"TargetType", "SoliderAk47", 0},
        {"TargetType", "SoliderRpg", 5},
        {"TargetType", "BoatLarge", 7},
        {"UnitType", "Vehicle", 0},
        {"UnitType", "Infantry", 1},
        {"PathType", "path4", 3},
        {"BombType", "BigBomb1", 1},
        {"BombType", "path3", 2},
        {"UpgradeType", "Speed", 1},
        {"AirShipType", "Type3", 2},
        {"StageLevel", "six", 5},
        {"VariablesExtensions.ControlType", "Joystick", 1},
        {"VariablesExtensions.CurrencyType", "Cash", 2},
        {"VariablesExtensions.CurrencyType", "None", 3},
        {"VariablesExtensions.HapticTypes", "SoftImpact", 3},
        {"GameManager.PlayingState", "Losing", 4},
        {"GameManager.PlayingState", "Fighting", 6},
    };
    for (const Member& m : members) {
        const EnumDesc* e = Registry::Get().FindEnum(m.enumeration);
        // Asserted rather than expected, because the pointer is dereferenced just below.
        ASSERT_NE(e, nullptr) << m.enumeration;
        // No row expects -1, so a Parse that reports success without writing a value still fails
        // the comparison.
        int value = -1;
        EXPECT_TRUE(e->Parse(m.member, value)) << m.enumeration << "." << m.member;
        EXPECT_EQ(value, m.value) << m.enumeration << "." << m.member;
    }
    // The rows above would not notice an added member. Eight is also the number of enemy rows the
    // fixture fills, one for each kind.
    EXPECT_EQ(Registry::Get().FindEnum("TargetType")->members.size(), 8u);
}

// Checks that each name can be found, not its type or what an action does. An extra field goes
// unnoticed here, except in EnemiesData, whose field count is compared exactly. An empty action
// list means there is none to look up for that component.
TEST(StateRegistryTest, ComponentsOfferTheirAuthoredFieldsAndActions) {
    struct Entry {
        const char* component;
        std::vector<const char*> fields;
        std::vector<const char*> actions;
    };
    const Entry entries[] = {
        {"GameManager",
         {"isTesting", "saveDisabled", "isShowingFPS", "targetResolution", "currencyType", "sensitivity",
          "_currency", "soundToggles", "hapticsToggles"},
         {"SoundButton", "HapticButton", "GetCash", "SpendCash", "RestartFunction", "PauseFunction",
          "ResumeFunction"}},
        {"LevelsController",
         {"levelData", "unitsData", "enemiesData", "ranksDatas", "textPopup", "unitsHealthBar",
          "PLayerHealthBar", "buildingsHealthBar", "smokePuffEffect", "BunkerLine", "bunkerDistance",
          "arrowPathControllers"},
         {"StarterMachines", "CheckUlockableMafias", "RepeateSameWave"}},
        {"PlayTimeCounter", {"Sesstion", "AllPlayTime", "_canvas"}, {"Starter"}},
        {"MainCanvas",
         {"canvasTypeVariables", "currencyType", "prestartPanel", "losingPanel", "winningPanel",
          "currencyPanels", "currencyText", "currencyAnimation", "healthPanel", "RadialBarsPanel",
          "redFlash"},
         {"UpdateCurrencyText", "DisableCurrencyPanels", "RestartLevel"}},
        {"MainCanvasGroupLevel", {"levelImages", "levelIndicator", "levelText", "levelBar"}, {}},
        {"MainCanvasIndivisualLevel", {"levelText", "scoreText", "scoreAnimation"}, {}},
    };
    for (const Entry& e : entries) {
        const ComponentType* type = Registry::Get().FindComponent(e.component);
        ASSERT_NE(type, nullptr) << e.component;
        // Each failure prints the component and the member, since one test covers the whole table.
        for (const char* f : e.fields) EXPECT_NE(type->FindField(f), nullptr) << e.component << "." << f;
        for (const char* a : e.actions) EXPECT_NE(type->FindAction(a), nullptr) << e.component << "." << a;
    }
    const RecordDesc* enemies = Registry::Get().FindRecord("EnemiesData");
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->fields.size(), 8u);
    for (const char* record : {"UnitsData", "RanksData", "LevelData", "EnemyTowers", "LevelDetails",
                               "LevelEnemyDetails", "E_Path", "UlockableMafia", "CanvasTypeVariables"})
        EXPECT_NE(Registry::Get().FindRecord(record), nullptr) << record;
}
