#include "game/airship/PlayerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/airship/BombController.h"
#include "game/airship/WorldEdge.h"
#include "game/enemies/HealthBar.h"
#include "game/hud/WorldWidgets.h"
#include "game/input/InputManager.h"
#include "game/progression/LevelRewards.h"
#include "game/save/SaveManager.h"
#include "game/sound/GroundSoundManager.h"
#include "game/sound/HelocptierSoundManager.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"
#include "game/state/LevelsController.h"
#include "game/structures/Damage.h"

engine::Ref<PlayerController> PlayerController::instance;

SKY_REGISTER_COMPONENT(PlayerController) {
    r.Field("airShips", &PlayerController::airShips);
    r.Field("airShipType", &PlayerController::airShipType);
    r.Field("controlType", &PlayerController::controlType);
    r.Field("playerInput", &PlayerController::playerInput);
    r.Field("rotationSpeed", &PlayerController::rotationSpeed);
    r.Field("lookAt", &PlayerController::lookAt);
    r.Field("playerGroundSight", &PlayerController::playerGroundSight);
    r.Field("walkingLayers", &PlayerController::walkingLayers);
    r.Field("bigBomb", &PlayerController::bigBomb);
    r.Field("health", &PlayerController::health);
    r.Field("playerSpeed", &PlayerController::playerSpeed);
    r.Field("characterHolder", &PlayerController::characterHolder);
    r.Field("Rb", &PlayerController::Rb);
    r.Field("WiningReward", &PlayerController::WiningReward);
    r.Field("Explosion", &PlayerController::Explosion);
    r.Field("flownSeconds", &PlayerController::flownSeconds);
    r.Field("unflownLoseSeconds", &PlayerController::unflownLoseSeconds);
    r.Action("Starter", &PlayerController::Starter);
    r.Action("playerLost", &PlayerController::playerLost);
    r.Action("PlayerWon", &PlayerController::PlayerWon);
    r.Action("LoadAirShip", &PlayerController::LoadAirShip);
    r.Action("SetAirShip", &PlayerController::SetAirShip);
    r.Action("SetPlayerSpeed", &PlayerController::SetPlayerSpeed);
    r.Action("SetBombPowerLevel", &PlayerController::SetBombPowerLevel);
    r.Action("CreateBigBomb", &PlayerController::CreateBigBomb);
}

namespace {
// Creates the player record on first use, so nullptr means only that there is no SaveManager. The
// pointer leads into activeSave, so fetch it afresh for each use rather than keeping it.
PlayerSaveData* SavedPlayer() {
    SaveManager* save = SaveManager::instance.Get();
    if (!save) return nullptr;
    if (!save->activeSave.playerSaveData) save->activeSave.playerSaveData.emplace();
    return &*save->activeSave.playerSaveData;
}
} // namespace

// --- Lifecycle --------------------------------------------------------------------------------------

void PlayerController::OnCreate() {
    _health = health;
    instance = this;
    // The game state reaches the airship of whichever scene is loaded.
    GameHooks::startWonRoutine = [] {
        if (PlayerController* airship = instance.Get()) airship->PlayerWon();
    };
    // The callbacks capture nothing and look the instance up at each call, so with no airship they
    // give nullptr or false instead of reaching a dead object.
    GameHooks::airship = []() -> engine::Transform* { return instance ? &instance->transform() : nullptr; };
    // On false both outputs are left untouched. The area stays unknown until WorldEdge has
    // measured it, which happens inside Steer; its corners are vec2 pairs of world x and z, so y
    // here is depth.
    GameHooks::battlefieldDepth = [](float& nearZ, float& farZ) {
        PlayerController* airship = instance.Get();
        WorldEdge* edge = airship ? airship->GetComponent<WorldEdge>() : nullptr;
        if (!edge || !edge->HasArea()) return false;
        nearZ = edge->areaMin().y;
        farZ = edge->areaMax().y;
        return true;
    };
}

void PlayerController::OnStart() {
    if (SaveManager* save = SaveManager::instance.Get()) save->Load();
}

void PlayerController::OnDestroy() {
    // The bar is a separate object rather than part of the airship, so it has to be destroyed
    // explicitly.
    if (healthBar) engine::Destroy(&healthBar->gameObject());
}

void PlayerController::Starter() {
    SetHealth();
    // _health is the full amount that GetShot divides by, so it must be taken before any damage
    // lands.
    _health = health;
    LoadAirShip();
    LoadPlayerSpeed();
}

void PlayerController::SetHealth() {
    LevelsController* levels = LevelsController::instance.Get();
    // Without a LevelsController there is no bar, and every later use of healthBar checks for
    // that.
    healthBar = levels ? CreateWorldWidgetOf<HealthBar>(levels->PLayerHealthBar, false) : nullptr;
}

void PlayerController::OnLateUpdate() {
    if (healthBar)
        PlaceWorldWidget(&healthBar->gameObject(), transform().position() + engine::vec3(0, kBarHeight, 0));
}

// --- Hits, loss and win ---------------------------------------------------------------------------------

namespace {
bool LevelOver() {
    GameManager* game = GameManager::instance.Get();
    return game && game->LevelOver();
}
} // namespace

bool PlayerController::GetShot(float damage) {
    if (isDead) return true;
    if (LevelOver()) return false; // after the end no hit costs health, a star or the level
    health -= WholeDamageF(damage);
    if (health <= 0) Die(false);
    if (healthBar) {
        healthBar->gameObject().SetActive(true);
        healthBar->ChangeHealth(-damage / _health);
    }
    return isDead;
}

void PlayerController::Die(bool) {
    if (isDead) return;
    // Set before the loss is announced, so a further call to Die during that work returns at once.
    isDead = true;
    // The cause is noted before playerLost tells GameManager, so it is already known when the loss
    // is handled.
    NoteLossCause(LossCause::AirshipDestroyed);
    playerLost();
    if (Explosion) Explosion->SetActive(true);
}

// Only the cause of the loss that ends the level is noted: nothing after the end counts.
void PlayerController::NoteLossCause(LossCause cause) {
    if (lossCause == LossCause::None && !LevelOver()) lossCause = cause;
}

// A level ends once: a loss after the last target fell (the win is on its way) or after another
// loss changes nothing, and plays no second sound.
void PlayerController::playerLost() {
    if (LevelOver()) return;
    if (GroundSoundManager* sound = GroundSoundManager::Instance.Get()) sound->PlayLostSound();
    if (GameManager* game = GameManager::instance.Get()) game->HasLost(true);
}

// The win is decided when it is asked for: the second after it is its ceremony, and nothing in it
// (a stray rocket, the killer volume) turns it into a loss. Asked again, or after a loss, nothing.
void PlayerController::PlayerWon() {
    GameManager* game = GameManager::instance.Get();
    if (game && game->LevelOver()) return;
    if (game) game->levelDecided = true;
    StartRoutine(won());
}

engine::Routine PlayerController::won() {
    co_await engine::Wait{1.0f};
    if (GameManager* game = GameManager::instance.Get(); game && (game->hasWon || game->hasLost)) co_return;
    // How the level went sets what it pays.
    if (LevelRewards* rewards = LevelRewards::instance.Get()) rewards->Settle();
    if (GameManager* game = GameManager::instance.Get()) {
        game->shopOfferFrom = game->Currency();
        game->GetCash(WiningReward);
        game->HasWon(true);
    }
}

// --- Variant and speed --------------------------------------------------------------------------------

const AirShips* PlayerController::CurrentAirShip() const {
    // The unsigned cast lets one comparison reject both ends: a negative type wraps to a huge
    // index and fails the size check.
    auto index = static_cast<size_t>(airShipType);
    return index < airShips.size() ? &airShips[index] : nullptr;
}

AirshipController* PlayerController::GetAirShip() const {
    const AirShips* ship = CurrentAirShip();
    return ship ? ship->airshipController.Get() : nullptr;
}

void PlayerController::LoadAirShip() {
    // When there is a save, its choice replaces whatever airShipType held; otherwise the current
    // value stands.
    if (PlayerSaveData* saved = SavedPlayer()) airShipType = static_cast<AirShipType>(saved->AirShipSetted);
    // All variants are hidden first so that two never show together. A type outside the list
    // leaves them all hidden.
    for (const AirShips& ship : airShips)
        if (ship.airshipController) ship.airshipController->gameObject().SetActive(false);
    if (AirshipController* flown = GetAirShip()) flown->gameObject().SetActive(true);
}

void PlayerController::SetAirShip(AirShipType NewAirShipType) {
    airShipType = NewAirShipType;
    LoadAirShip();
}

void PlayerController::LoadPlayerSpeed() {
    if (PlayerSaveData* saved = SavedPlayer()) playerSpeed = saved->AirShipSpeed;
}

void PlayerController::SetPlayerSpeed(float NewSpeed) {
    // NewSpeed is a fraction of the current speed, not a speed: 0.25 turns 4 into 5, and a second
    // 0.25 gives 6.25. The result goes into the save record, from which LoadPlayerSpeed reads it.
    playerSpeed = playerSpeed + playerSpeed * NewSpeed;
    if (PlayerSaveData* saved = SavedPlayer()) saved->AirShipSpeed = playerSpeed;
}

// --- Bombs ----------------------------------------------------------------------------------------------

engine::GameObject* PlayerController::CreateBomb(const engine::TemplateRef& bombTemplate) {
    AirshipController* ship = GetAirShip();
    if (!bombTemplate || !ship || !ship->bombHolder) return nullptr;
    engine::GameObject* bomb = engine::Instantiate(*bombTemplate.ptr, ship->bombHolder.Get());
    if (!bomb) return nullptr;
    bomb->transform().SetParent(nullptr, true);
    engine::Destroy(bomb, 3.0f);
    if (HelocptierSoundManager* sound = HelocptierSoundManager::Instance.Get()) {
        if (&bombTemplate == &bigBomb)
            sound->PlayBigBombDroping();
        else
            sound->PlayBombDroping();
    }
    return bomb;
}

void PlayerController::CreateNormalBomb(engine::Transform* target) {
    AirshipController* ship = GetAirShip();
    const AirShips* record = CurrentAirShip();
    if (!ship || !record) return;
    // The template comes from the ship's controller, while the bomb's data comes from the list
    // record of the same variant.
    engine::GameObject* bomb = CreateBomb(ship->bomb);
    if (!bomb) return;
    if (auto* controller = bomb->GetComponent<BombController>()) {
        controller->SetTarget(target);
        controller->SetData(*record);
    }
}

void PlayerController::CreateBigBomb() {
    // The big bomb is the same for every variant and gets neither a target nor variant data here.
    CreateBomb(bigBomb);
}

// --- Controls -------------------------------------------------------------------------------------------

bool PlayerController::InputEnabled() const {
    // A true result also proves that GameManager exists, which is why the control schemes use its
    // instance afterwards without a check.
    GameManager* game = GameManager::instance.Get();
    return game && game->gameInputEnabled;
}

void PlayerController::OnUpdate() {
    DragControls();
    TapControls();
    CountUnflown();
}

// Only play counts: not the start panel, not a lesson that holds the controls, not the end.
void PlayerController::CountUnflown() {
    GameManager* game = GameManager::instance.Get();
    if (!game || game->playingState != GameManager::PlayingState::Playing || game->LevelOver() ||
        !game->gameInputEnabled)
        return;
    unflownFor += engine::time::Delta();
    if (unflownFor < unflownLoseSeconds || isDead) return;
    NoteLossCause(LossCause::Unflown);
    playerLost();
}

void PlayerController::OnFixedUpdate() {
    // The joystick runs before the ray, so each step moves on the ground result of the step
    // before. As canMove starts false, the first step holds the airship still.
    JoystickControls();
    CastGroundRay();
}

void PlayerController::DragControls() {
    using engine::input::TouchPhase;
    if (controlType != VariablesExtensions::ControlType::Drag || !InputEnabled()) return;
    InputManager* input = InputManager::instance.Get();
    if (!input || input->GetFingersCount() != 1) return;
    auto phase = [&] { return input->GetFingerPhase(0, false); };
    if (TouchPhase p = phase(); p == TouchPhase::Began || (p == TouchPhase::Moved && !isTouched)) {
        engine::log::Debug("Began");
        GameManager::instance->HasStarted(true);
        isTouched = true;
        Steered();
    }
    if (phase() == TouchPhase::Moved && isTouched) engine::log::Debug("Moved");
    if (phase() == TouchPhase::Stationary && isTouched) engine::log::Debug("Stationary");
    if (phase() == TouchPhase::Ended && isTouched) isTouched = false;
    if (phase() == TouchPhase::None && isTouched) isTouched = false;
}

void PlayerController::TapControls() {
    if (controlType != VariablesExtensions::ControlType::Tap || !InputEnabled()) return;
    InputManager* input = InputManager::instance.Get();
    if (!input || input->GetFingersCount() != 1) return;
    if (input->GetFingerPhase(0, false) == engine::input::TouchPhase::Began) {
        GameManager::instance->HasStarted(true);
        Steered();
    }
}

void PlayerController::JoystickControls() {
    if (controlType != VariablesExtensions::ControlType::Joystick || !InputEnabled()) return;
    engine::vec2 v = playerInput ? playerInput->FindAction("Move").ReadVec2() : engine::vec2(0, 0);
    // A stick still held when the level ends must not put the finished level back into play
    // (HasStarted(true) returns the state to Playing, under the winning or losing panel).
    GameManager& game = *GameManager::instance;
    if (!game.hasWon && !game.hasLost) game.HasStarted(v.x != 0 || v.y != 0);
    if (v.x != 0 || v.y != 0) Steered();

    engine::vec3 planar(v.x * playerSpeed, 0, v.y * playerSpeed);
    if (auto* edge = GetComponent<WorldEdge>()) planar = edge->Steer(transform().position(), planar);
    if (Rb)
        Rb->velocity(canMove ? engine::vec3(planar.x, Rb->velocity().y, planar.z) : engine::vec3(0, 0, 0));

    if (glm::dot(planar, planar) < 1e-10f || !lookAt || !characterHolder) return;
    lookAt->SetLocalPosition(engine::vec3(10 * v.x, 0, 10 * v.y));
    engine::vec3 toward = lookAt->position() - characterHolder->position();
    toward.y = 0;
    engine::quat heading = engine::LookRotation(toward);
    float t = std::clamp(engine::time::Delta() * rotationSpeed, 0.0f, 1.0f);
    characterHolder->SetLocalRotation(engine::Slerp(characterHolder->localRotation(), heading, t));
}

void PlayerController::CastGroundRay() {
    engine::Physics* physics = engine::Physics::Current();
    // With no physics or no sight point the ground can't be confirmed, so movement is refused.
    if (!physics || !playerGroundSight) {
        canMove = false;
        return;
    }
    // The ray follows the sight point's own down direction, so tilting that transform changes
    // which ground is tested.
    engine::vec3 down = -playerGroundSight->up();
    canMove = physics
                  ->Raycast(playerGroundSight->position(), down, engine::kInfinity,
                            static_cast<uint32_t>(walkingLayers))
                  .has_value();
}
