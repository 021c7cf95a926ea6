// Every type the game registers, by subsystem: the content loader, the save and the scene files know
// a component, record or enum by its name only once its line is here. A new component, record or
// enum gets its line in its folder's group; the registered_types test names any that are missing.
#include "game/GameTypes.h"

#include "engine/core/Reflect.h"

// Static, not in an unnamed namespace: a list line declares the registering function in the
// namespace around it, and the registrations stand in the global namespace.

// The player's airship: steering, its turret, the bombs and its health bar.
static void RegisterAirship() {
    SKY_COMPONENT(AimTarget);
    SKY_COMPONENT(AirShipTurretController);
    SKY_COMPONENT(AirshipController);
    SKY_COMPONENT(AirshipEngineSound);
    SKY_RECORD(AirShips);
    SKY_COMPONENT(BombController);
    SKY_COMPONENT(BombLoader);
    SKY_COMPONENT(PlayerController);
    SKY_COMPONENT(PlayerHealthBar);
    SKY_COMPONENT(WorldEdge);
}

// The base at the end of the roads and the hearts it costs to lose it.
static void RegisterBase() {
    SKY_COMPONENT(BaseBuildlings);
    SKY_COMPONENT(BaseManager);
    SKY_COMPONENT(BaseTargetPoint);
    SKY_COMPONENT(BaseTrigger);
    SKY_COMPONENT(HeartsPanelController);
}

// Shots, muzzle flashes and the pool they are drawn from.
static void RegisterBullets() {
    SKY_COMPONENT(BulletController);
    SKY_COMPONENT(BulletPool);
    SKY_COMPONENT(PlayerLaserBullet);
    SKY_COMPONENT(PlayerMuzzleFlash);
}

// Bunkers and the soldiers and turrets inside them.
static void RegisterBunkers() {
    SKY_COMPONENT(BunkerController);
    SKY_COMPONENT(BunkerLineController);
    SKY_COMPONENT(BunkersManager);
    SKY_COMPONENT(Outline);
    SKY_RECORD(SoldierController);
    SKY_RECORD(TurretClass);
    SKY_RECORD(TurretCollectionClass);
    SKY_COMPONENT(TurretController);
}

// The battle camera.
static void RegisterCamera() {
    SKY_COMPONENT(CameraHolder);
}

// The main canvas and the groups it shows per level.
static void RegisterCanvas() {
    SKY_RECORD(CanvasTypeVariables);
    SKY_COMPONENT(MainCanvas);
    SKY_COMPONENT(MainCanvasGroupLevel);
    SKY_COMPONENT(MainCanvasIndivisualLevel);
}

// The unit deck: cards, sending units, rank-ups.
static void RegisterDeck() {
    SKY_COMPONENT(Button_SendContainer);
    SKY_COMPONENT(Card_DW);
    SKY_COMPONENT(PlayerDeckPanel);
    SKY_COMPONENT(PlayingPanelController);
    SKY_COMPONENT(RankUp);
    SKY_COMPONENT(UnitUpgradeBtn);
}

// Smoke, explosions and ground fire.
static void RegisterEffects() {
    SKY_COMPONENT(DamageSmoke);
    SKY_COMPONENT(ExplQuickRemastred);
    SKY_COMPONENT(GroundFireController);
}

// Enemies on the roads: paths, health bars and what they aim at.
static void RegisterEnemies() {
    SKY_COMPONENT(HealthBar);
    SKY_ENUM(EndOfPathInstruction);
    SKY_COMPONENT(PathFollower);
    SKY_COMPONENT(RoadPath);
    SKY_COMPONENT(TargetController);
}

// The front line's progress bar and road bases.
static void RegisterFront() {
    SKY_COMPONENT(ProgressBar);
    SKY_COMPONENT(RoadBase);
}

// The battle HUD: collectables, pop-ups and warnings.
static void RegisterHud() {
    SKY_COMPONENT(CollectableController);
    SKY_COMPONENT(CollectablesPanel);
    SKY_COMPONENT(FloatingIcon);
    SKY_COMPONENT(FortressPanel);
    SKY_COMPONENT(IconFrame);
    SKY_COMPONENT(LastTargetsGuide);
    SKY_COMPONENT(LineSlot);
    SKY_COMPONENT(PlayNow);
    SKY_COMPONENT(PopupsController);
    SKY_COMPONENT(RadialBarCircle30);
    SKY_COMPONENT(RoadEndWarnings);
    SKY_COMPONENT(TextPopup);
}

// Touch input: the stick and the rotating cursor.
static void RegisterInput() {
    SKY_COMPONENT(InputManager);
    SKY_COMPONENT(OnScreenStickCustom);
    SKY_COMPONENT(RotatingCursor);
}

// Loading a level and its theme.
static void RegisterLevel() {
    SKY_RECORD(LevelTheme);
    SKY_COMPONENT(FortressController);
    SKY_COMPONENT(LevelEvent);
    SKY_COMPONENT(LevelManager);
}

// The levels map.
static void RegisterMap() {
    SKY_COMPONENT(GameLevelsMap);
}

// Reminders sent while the player is away.
static void RegisterNotifications() {
    SKY_RECORD(GameNotifications);
    SKY_COMPONENT(NotificationsController);
}

// The bunker and tower panels.
static void RegisterPanels() {
    SKY_COMPONENT(BunkerDetailsPanel);
    SKY_COMPONENT(DeleteTower);
    SKY_COMPONENT(TowerCanvas);
    SKY_COMPONENT(Tower_Unlock_Icon);
    SKY_COMPONENT(UnlockBunkerPopUp);
    SKY_COMPONENT(UnlockMiniPanel);
}

// Rewards, stages and the panels of the levels map.
static void RegisterProgression() {
    SKY_COMPONENT(CashWavesHandler);
    SKY_COMPONENT(DailyPanel);
    SKY_COMPONENT(FillabeImageController);
    SKY_COMPONENT(LevelRewards);
    SKY_COMPONENT(LevelStageUI);
    SKY_ENUM(Level_Icon_levelUI);
    SKY_COMPONENT(Level_Icon);
    SKY_COMPONENT(LevelsMapPanel);
    SKY_COMPONENT(PlusPopupController);
    SKY_COMPONENT(Popup_RewardGet);
    SKY_COMPONENT(PrgoressLineController);
    SKY_COMPONENT(StageNumberSquare);
    SKY_COMPONENT(StagesSelector);
    SKY_COMPONENT(StartPanel);
    SKY_COMPONENT(UpdatePanel);
    SKY_COMPONENT(XP_CollectionPanel);
}

// The hangar and the helicopter props.
static void RegisterProps() {
    SKY_COMPONENT(HangerController);
    SKY_COMPONENT(HelcopterRope);
    SKY_COMPONENT(HelicopterTrigger);
}

// Roads, their points and what walks them.
static void RegisterRoads() {
    SKY_COMPONENT(ArrowPathController);
    SKY_COMPONENT(EndOfPathController);
    SKY_COMPONENT(EolController);
    SKY_COMPONENT(KillerTrigger);
    SKY_COMPONENT(MaifaBossController);
    SKY_COMPONENT(MansionController);
    SKY_COMPONENT(ObjectAnimation);
    SKY_COMPONENT(PassedObject);
    SKY_COMPONENT(PathPointController);
    SKY_COMPONENT(PathPoints);
    SKY_COMPONENT(StartPointController);
    SKY_COMPONENT(ZombieCharacterHolder);
    SKY_COMPONENT(ZombieSpawnPos);
}

// The saved game.
static void RegisterSave() {
    SKY_RECORD(PlayerSaveData);
    SKY_RECORD(SaveData); // registered by hand in SaveManager.cpp
    SKY_COMPONENT(SaveManager);
}

// Your best run flown again beside you.
static void RegisterGhost() {
    SKY_COMPONENT(GhostAirship);
}

// A run handed on: the end panels' SHARE RUN / BEAT IT and the strip over a run being watched.
static void RegisterShare() {
    SKY_COMPONENT(ShareRunButton);
    SKY_COMPONENT(WatchBanner);
}

// The title, winning and losing screens.
static void RegisterScreens() {
    SKY_COMPONENT(LossReasonText);
    SKY_COMPONENT(PauseMenu);
    SKY_COMPONENT(ScreenMusic);
    SKY_COMPONENT(StartScreen);
    SKY_COMPONENT(TitleScreenLife);
    SKY_COMPONENT(WinningPanelController);
}

// Sounds and feedbacks.
static void RegisterSound() {
    SKY_COMPONENT(FeedbacksController);
    SKY_COMPONENT(GroundSoundManager);
    SKY_COMPONENT(HelocptierSoundManager);
    SKY_COMPONENT(SoundController);
}

// The game state: its enums, the level data and the manager.
static void RegisterState() {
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
}

// Buildings that can be hit, boost or pay income.
static void RegisterStructures() {
    SKY_COMPONENT(BoosterController);
    SKY_COMPONENT(BuidlingController);
    SKY_COMPONENT(DamagableBuilding);
    SKY_COMPONENT(Detector);
    SKY_COMPONENT(GasTank);
}

// Tower income and the upgrade pop-ups.
static void RegisterTowers() {
    SKY_COMPONENT(IncomeTowerController);
    SKY_COMPONENT(IncomeController);
    SKY_COMPONENT(IncomeText);
    SKY_COMPONENT(UpgradeIconPopUp);
    SKY_COMPONENT(UpgradePopUp);
}

// The first-time lessons.
static void RegisterTutorial() {
    SKY_ENUM(FTUE_StepType);
    SKY_RECORD(TutorialSteps);
    SKY_COMPONENT(FTUE_Manager);
    SKY_COMPONENT(MarchGate);
    SKY_COMPONENT(OneInstructionController);
    SKY_COMPONENT(RoadArrowLesson);
    SKY_ENUM(TutorialPointerAim);
    SKY_COMPONENT(TutorialPointer);
}

// The map's upgrades and the airships to buy.
static void RegisterUpgrades() {
    SKY_RECORD(AirShipsToBuy);
    SKY_COMPONENT(MapUpgradeButton);
    SKY_COMPONENT(MapUpgradesManager);
    SKY_RECORD(Upgrades);
}

// Enemy waves and reinforcements.
static void RegisterWaves() {
    SKY_COMPONENT(EnemyReinforcementPanel);
    SKY_COMPONENT(EnemyWavesManager);
    SKY_COMPONENT(WaveIndicatorController);
    SKY_COMPONENT(WaveLostPanel);
}

void RegisterGameTypes() {
    RegisterAirship();
    RegisterBase();
    RegisterBullets();
    RegisterBunkers();
    RegisterCamera();
    RegisterCanvas();
    RegisterDeck();
    RegisterEffects();
    RegisterEnemies();
    RegisterFront();
    RegisterHud();
    RegisterInput();
    RegisterLevel();
    RegisterMap();
    RegisterNotifications();
    RegisterPanels();
    RegisterProgression();
    RegisterProps();
    RegisterRoads();
    RegisterSave();
    RegisterGhost();
    RegisterShare();
    RegisterScreens();
    RegisterSound();
    RegisterState();
    RegisterStructures();
    RegisterTowers();
    RegisterTutorial();
    RegisterUpgrades();
    RegisterWaves();
}
