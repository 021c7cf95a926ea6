// The types of the game state, canvas and level code that the state tests compile (with the
// stand-in save manager), and of the engine services it stands on; registered before the first test.
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterStateTypes() {
    SKY_ENUM(SoldierType);
    SKY_ENUM(WeaponType);
    SKY_ENUM(TargetType);
    SKY_ENUM(UnitType);
    SKY_ENUM(PathType);
    SKY_ENUM(BombType);
    SKY_ENUM(UpgradeType);
    SKY_ENUM(AirShipType);
    SKY_ENUM(StageLevel);
    SKY_ENUM(PlayingState);
    SKY_COMPONENT(GameManager);
    SKY_COMPONENT(LevelsController);
    SKY_RECORD(UnitsData);
    SKY_RECORD(EnemiesData);
    SKY_RECORD(RanksData);
    SKY_RECORD(StageTier);
    SKY_RECORD(LevelDetails);
    SKY_RECORD(EnemyTowers);
    SKY_RECORD(LevelData);
    SKY_RECORD(LevelEnemyDetails);
    SKY_RECORD(E_Path);
    SKY_RECORD(UlockableMafia);
    SKY_COMPONENT(PlayTimeCounter);
    SKY_ENUM(ControlType);
    SKY_ENUM(CurrencyType);
    SKY_ENUM(HapticTypes);
    SKY_RECORD(CanvasTypeVariables);
    SKY_COMPONENT(MainCanvas);
    SKY_COMPONENT(MainCanvasGroupLevel);
    SKY_COMPONENT(MainCanvasIndivisualLevel);
    SKY_RECORD(LevelTheme);
    SKY_COMPONENT(LevelManager);
    SKY_COMPONENT(HelocptierSoundManager);
    SKY_COMPONENT(SoundController);
}

static void RegisterTypes() {
    engine::RegisterGraphicsTypes();
    engine::ui::RegisterUiTypes();
    engine::RegisterAnimTypes();
    engine::tween::RegisterTweenTypes();
    engine::RegisterAudioTypes();
    RegisterStateTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
