#include "game/bunkers/BunkerController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/OffScreenIndicator.h"
#include "game/airship/AimTarget.h"
#include "game/airship/PlayerController.h"
#include "game/bullets/BulletPool.h"
#include "game/bullets/PlayerLaserBullet.h"
#include "game/bunkers/BunkerLineController.h"
#include "game/bunkers/Outline.h"
#include "game/bunkers/TurretController.h"
#include "game/enemies/HealthBar.h"
#include "game/front/RoadBase.h"
#include "game/hud/WorldWidgets.h"
#include "game/sound/GroundSoundManager.h"
#include "game/state/LevelsController.h"
#include "game/state/StageTier.h"
#include "game/state/VariablesExtensions.h"
#include "game/structures/HitFlash.h"

SKY_REGISTER_COMPONENT(BunkerController) {
    r.Field("soldierControllers", &BunkerController::soldierControllers);
    r.Field("turretCollectionClass", &BunkerController::turretCollectionClass);
    r.Field("health", &BunkerController::health);
    r.Field("original", &BunkerController::original);
    r.Field("destored", &BunkerController::destored);
    r.Field("UiLineOffset", &BunkerController::UiLineOffset);
    r.Field("outlines", &BunkerController::outlines);
    r.Field("_meshRenderer", &BunkerController::_meshRenderer);
    r.Action("DestroyBunker", &BunkerController::DestroyBunker);
    r.Action("CheckUnlockability", &BunkerController::CheckUnlockability);
    r.Action("UnlockBunker", &BunkerController::UnlockBunker);
    r.Action("ReviveBunker", &BunkerController::ReviveBunker);
    r.Action("HealPlayer", &BunkerController::HealPlayer);
    r.Action("Heal", &BunkerController::Heal);
    r.Action("SnapToOrigins", &BunkerController::SnapToOrigins);
    r.Action("PlaySound", &BunkerController::PlaySound);
    r.Action("HasMatch", &BunkerController::HasMatch);
}

namespace {
// Null both without a line and with a line that has no bar, so callers need a single test.
HealthBar* BarOf(const engine::Ref<BunkerLineController>& line) {
    return line ? line->healthBar.Get() : nullptr;
}

void ShowHealing(const engine::Ref<BunkerLineController>& line, bool shown) {
    if (HealthBar* bar = BarOf(line); bar && bar->Healing) bar->Healing->SetActive(shown);
}
} // namespace

// --- Start-up and every frame -------------------------------------------------------------------------

void BunkerController::OnStart() {
    originalPos = transform().position();
    for (TurretCollectionClass& side : turretCollectionClass)
        for (auto& slot : side.slotControllers)
            if (slot) slot->Awaken(this);
    for (SoldierController& soldier : soldierControllers) soldier.Starter();
    health *= PlayedStageTier().health; // a harder stage of a won level: tougher walls
    _health = health;
    CheckUnlockability();
    // Capacity for the whole garrison at its guns and a few volleys in the air, reserved before the
    // battle.
    manned_.reserve(soldierControllers.size());
    playerLaserBullets.reserve(16);
}

void BunkerController::OnLateUpdate() {
    if (!soldierControllers.empty() && !isDestroyed && !gameOver) UpdateTurrets();
    // Stands outside the condition, so the line keeps its place over a bunker that has no garrison
    // or when the game is over.
    WorldSpaceUi();
}

void BunkerController::SetBunkerLine() {
    // A fresh line replaces the bunker's old one, which would otherwise stay where it last stood.
    if (BunkerLineController* old = bunkerLineController.Get()) engine::Destroy(&old->gameObject());
    // Without a levels object there is no line to copy; the reference stays null, and the other
    // methods test for that.
    LevelsController* levels = LevelsController::instance.Get();
    bunkerLineController =
        levels ? CreateWorldWidgetOf<BunkerLineController>(levels->BunkerLine, false) : nullptr;
}

void BunkerController::WorldSpaceUi() {
    if (bunkerLineController)
        PlaceWorldWidget(&bunkerLineController->gameObject(), transform().position() + UiLineOffset);
}

void BunkerController::UpdateTurrets() {
    PlayerController* airship = PlayerController::instance.Get();
    if (!airship || airship->isDead || turretCollectionClass.empty()) return;
    LevelsController* levels = LevelsController::instance.Get();
    float reach = levels ? levels->bunkerDistance : 80.0f;
    const engine::Transform& target = airship->transform();
    // A distance equal to the reach is already too far. The slots are not touched on this way out
    // and keep the state of the last update.
    if (!(glm::distance(transform().position(), target.position()) < reach)) return;

    TurretCollectionClass& side = GetClosest(target);
    // Cleared rather than replaced, so that the capacity reserved in OnStart serves every frame.
    manned_.clear();
    const size_t garrison = soldierControllers.size();
    // A garrison larger than the side's slots leaves the extra soldiers idle.
    for (size_t i = 0; i < garrison && i < side.slotControllers.size(); ++i) {
        TurretController* slot = side.slotControllers[i].Get();
        // A missing slot still uses up its index: the soldier with that number stays idle instead
        // of moving on to the next slot.
        if (!slot) continue;
        slot->soldierIndex = static_cast<int>(i);
        slot->TurnOffAllExcept(TurretController::kFiringVariant);
        manned_.push_back(slot);
    }
    // Switches off the slots beyond the garrison: with 3 soldiers and 5 slots, 0 to 2 are manned
    // and 3 and 4 go off. With as many soldiers as slots or more, the loop does not run.
    for (size_t i = garrison; i < side.slotControllers.size(); ++i)
        if (side.slotControllers[i]) side.slotControllers[i]->TurnOffAll();
    for (TurretController* slot : manned_) {
        slot->Aiming(target);
        slot->Shooting(target, 0);
    }
}

// Besides choosing a side, this switches off the slots of the others, so a side stops when the
// airship passes to another one. The list must not be empty, since side 0 is read at once;
// UpdateTurrets tests that first.
TurretCollectionClass& BunkerController::GetClosest(const engine::Transform& target) {
    auto distanceOf = [&](const TurretCollectionClass& side) {
        // A side without a centre is measured from the bunker itself.
        engine::vec3 center = side.center ? side.center->position() : transform().position();
        return glm::distance(center, target.position());
    };
    size_t best = 0;
    float bestDistance = distanceOf(turretCollectionClass[0]);
    for (size_t i = 0; i < turretCollectionClass.size(); ++i) {
        float d = distanceOf(turretCollectionClass[i]);
        // The strict comparison leaves a tie with the lower index: distances of 12, 9 and 9 choose
        // side 1.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    for (size_t i = 0; i < turretCollectionClass.size(); ++i)
        if (i != best)
            for (auto& slot : turretCollectionClass[i].slotControllers)
                if (slot) slot->TurnOffAll();
    return turretCollectionClass[best];
}

// --- Hits and destruction -------------------------------------------------------------------------------

bool BunkerController::GetShot(float damage) {
    // Further hits on a fallen bunker change nothing but still report it as destroyed.
    if (isDestroyed) return true;
    health -= damage;
    // A hit that lands while a flash is running does not start a second one.
    if (!_tint) _tint = StartRoutine(HitFlash());
    if (health <= 0) {
        DestroyBunker(false);
    } else if (bunkerLineController) {
        bunkerLineController->gameObject().SetActive(true);
        // The bar works in shares of full health: 30 damage to a bunker with a full health of 200
        // moves it by -0.15.
        if (HealthBar* bar = BarOf(bunkerLineController)) bar->ChangeHealth(-damage / _health);
    }
    return isDestroyed;
}

engine::Routine BunkerController::HitFlash() {
    if (original) {
        // Ends a punch still under way, so the new one does not start from a half-changed scale.
        engine::tween::Complete(original->transform());
        engine::tween::PunchScale(original->transform(), engine::vec3(0.05f), 0.1f, 1, 0);
    }
    if (_meshRenderer) {
        _meshRenderer->material().SetColor("_BaseColor", engine::Color::Red());
        co_await engine::Wait{0.1f};
        // Tested again because the renderer may have been destroyed during the wait.
        if (_meshRenderer) _meshRenderer->material().SetColor("_BaseColor", engine::Color::White());
    }
    // Frees the handle, without which GetShot would never start another flash.
    _tint.Clear();
}

void BunkerController::DestroyBunker(bool) {
    // Makes a repeated call harmless: the explosion sound and the removals below happen once for
    // each fall. The parameter has no name and no influence.
    if (isDestroyed) return;
    isDestroyed = true;
    soldierControllers.clear();
    // The slots hold indices into the list just cleared, so each is set to -1, which stands for no
    // soldier.
    for (auto& side : turretCollectionClass)
        for (auto& slot : side.slotControllers)
            if (slot) slot->soldierIndex = -1;
    auto* box = GetComponent<engine::BoxCollider>();
    if (auto* collider = GetComponent<engine::Collider>()) collider->enabled(false);
    for (auto& side : turretCollectionClass)
        for (auto& slot : side.slotControllers)
            if (slot) slot->TurnOffAll();
    // Only the rockets still flying for this bunker fall with it; a root since taken by another
    // shooter flies on.
    BulletPool* pool = BulletPool::instance.Get();
    for (auto& bullet : playerLaserBullets) {
        PlayerLaserBullet* laser = bullet.Get();
        if (!laser || laser->shooter != this || !laser->gameObject().activeSelf()) continue;
        // Recall also puts the root back into its free list; without a pool the root can only be
        // hidden.
        if (pool)
            pool->Recall(laser->gameObject());
        else
            laser->gameObject().SetActive(false);
    }
    if (auto* indicator = GetComponent<engine::ui::OffScreenIndicator>()) indicator->enabled(false);
    if (destored) destored->SetActive(true);
    if (original) original->SetActive(false);
    if (AimTarget* aim = AimTarget::instance.Get()) aim->RemoveObject(box);
    if (GroundSoundManager* sound = GroundSoundManager::Instance.Get()) sound->PlayExplosion();
    if (RoadBase* front = RoadBase::instance.Get()) front->RemoveObject(&transform());
    if (bunkerLineController) {
        engine::Destroy(&bunkerLineController->gameObject());
        // Cleared at once because WorldSpaceUi goes on running for a destroyed bunker and must
        // find no line.
        bunkerLineController = nullptr;
    }
}

void BunkerController::RecordFiredProjectile(PlayerLaserBullet* bullet) {
    if (!bullet) return;
    // Only roots still flying for this bunker matter; the others are dropped before the list
    // would grow, so a long battle neither piles up entries nor allocates per shot.
    if (playerLaserBullets.size() == playerLaserBullets.capacity())
        std::erase_if(playerLaserBullets, [this](const engine::Ref<PlayerLaserBullet>& b) {
            return !b || b->shooter != this || !b->gameObject().activeSelf();
        });
    // A root can come back from the pool and be fired again while its earlier entry is still here,
    // so it is not entered twice.
    if (std::find(playerLaserBullets.begin(), playerLaserBullets.end(), bullet) == playerLaserBullets.end())
        playerLaserBullets.emplace_back(bullet);
}

// Tests no condition: it shows the intact model and makes a fresh line, for OnStart as well as for
// UnlockBunker.
void BunkerController::CheckUnlockability() {
    if (original) original->SetActive(true);
    SetBunkerLine();
}

void BunkerController::UnlockBunker() {
    LevelsController* levels = LevelsController::instance.Get();
    if (levels && levels->smokePuffEffect) {
        engine::vec3 at = transform().position() + engine::vec3(0, 7, 0);
        // Two puffs appear at the same point, 7 units above the bunker's position, one at scale 3
        // and one at scale 2.
        for (float scale : {3.0f, 2.0f})
            if (engine::GameObject* puff =
                    engine::Instantiate(*levels->smokePuffEffect.ptr, at, engine::QuatIdentity()))
                puff->transform().SetLocalScale(engine::vec3(scale));
    }
    if (original) original->SetActive(true);
    ApplyTween();
    CheckUnlockability();
}

void BunkerController::ReviveBunker() {
    SetBunkerLine();
    // Revival gives back the full health stored in OnStart, so it relies on OnStart having run.
    health = _health;
    isDestroyed = false;
    if (original) original->SetActive(true);
    if (destored) destored->SetActive(false);
    ApplyTween();
}

void BunkerController::ApplyTween() {
    if (!original) return;
    engine::Transform& model = original->transform();
    // Completing comes first because Jump below reads the model's position: taken in the middle of
    // a jump, that position would become the new landing place.
    engine::tween::Complete(model);
    engine::tween::PunchScale(model, engine::vec3(0.5f), 0.25f, 1, 0);
    // The target is the model's own position, so it lands where it took off.
    engine::tween::Jump(model, model.position(), 4, 1, 1);
}

// --- Healing ----------------------------------------------------------------------------------------

bool BunkerController::Heal() {
    // A step is a share of full health, which is why the bar moves by kHealStep itself while
    // health moves by the product.
    float step = kHealStep * _health;
    HealthBar* bar = BarOf(bunkerLineController);
    if (health + step <= _health) {
        health += step;
        if (bar) bar->ChangeHealth(kHealStep);
    } else {
        // The last step is cut short: if full health were 100 and a step 10, a bunker at 95 would
        // go to 100, not 105.
        health = _health;
        if (bar) bar->ChangeHealth(1);
    }
    return isHealthFull();
}

void BunkerController::HealPlayer() {
    // A new call starts the delay over. The stopped routine can no longer hide its healing sign,
    // so that is done here.
    if (healMe) {
        ShowHealing(bunkerLineController, false);
        StopRoutine(healMe);
    }
    healMe = StartRoutine(HealRoutine());
}

engine::Routine BunkerController::HealRoutine() {
    co_await engine::Wait{kHealDelay};
    // The bunker may have fallen during the delay; the handle is cleared so that a later
    // HealPlayer finds nothing to stop.
    if (isDestroyed) {
        healMe.Clear();
        co_return;
    }
    ShowHealing(bunkerLineController, true);
    while (true) {
        // The countdown is a member, so healing that was stopped and started again goes on with
        // what was left of the interval.
        _HealTime -= engine::time::Delta();
        if (_HealTime <= 0) {
            // Set anew rather than added to, so one long frame gives one step of healing, not
            // several.
            _HealTime = kHealInterval;
            // The order matters: a destroyed bunker ends the loop before Heal could raise its
            // health.
            if (isDestroyed || Heal()) {
                ShowHealing(bunkerLineController, false);
                healMe.Clear();
                co_await engine::NextFrame{};
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

// --- Garrison -------------------------------------------------------------------------------------------

void BunkerController::ActivateTowerInFiled(const SoldierController& soldier) {
    VariablesExtensions::HapticFeedback(VariablesExtensions::HapticTypes::Selection);
    ActivateTower(soldier);
}

void BunkerController::ActivateTower(const SoldierController& soldier) {
    // The list keeps its own copy of the soldier, so the caller's object and the entry have
    // different addresses.
    soldierControllers.push_back(soldier);
    engine::tween::Complete(transform());
    engine::tween::PunchScale(transform(), engine::vec3(0.2f), 0.5f, 10, 1);
}

void BunkerController::RemoveMember(const SoldierController& soldier) {
    // The address is tried first, for a caller that passes an element of this very list. Equality
    // comes second, as it could pick an equal soldier standing earlier.
    auto it = std::find_if(soldierControllers.begin(), soldierControllers.end(),
                           [&](const SoldierController& s) { return &s == &soldier; });
    if (it == soldierControllers.end())
        it = std::find(soldierControllers.begin(), soldierControllers.end(), soldier);
    // Later soldiers move down one place, so after soldier 1 of three leaves, the former soldier 2
    // mans slot 1 at the next update. The argument may refer to the erased element and must not be
    // read after this.
    if (it != soldierControllers.end()) soldierControllers.erase(it);
}

void BunkerController::SnapToOrigins() {
    transform().SetPosition(originalPos);
}

// --- Sound and outline ------------------------------------------------------------------------------------

void BunkerController::PlaySound() {
    // The handle is held for one second and calls in that time are dropped: calls at 0, 0.4 and
    // 1.2 s play two sounds.
    if (!_playRocketSound) _playRocketSound = StartRoutine(RocketSoundThrottle());
}

engine::Routine BunkerController::RocketSoundThrottle() {
    if (GroundSoundManager* sound = GroundSoundManager::Instance.Get()) sound->PlayRocketShot();
    co_await engine::Wait{1.0f};
    _playRocketSound.Clear();
}

void BunkerController::HasMatch() {
    StartRoutine(Blink(0.4f));
}

void BunkerController::SetOutlines(bool on) {
    // Outlines on hidden objects are passed over and keep their present setting.
    for (auto& outline : outlines)
        if (outline && outline->gameObject().activeInHierarchy()) outline->enabled(on);
}

// Holds six waits of one step each, so the 0.4 s from HasMatch makes about 2.4 s in all, and
// leaves the outlines off at the end.
engine::Routine BunkerController::Blink(float step) {
    SetOutlines(true);
    co_await engine::Wait{step};
    SetOutlines(false);
    co_await engine::Wait{step};
    SetOutlines(true);
    co_await engine::Wait{step};
    SetOutlines(false);
    SetOutlines(true);
    co_await engine::Wait{step};
    SetOutlines(false);
    co_await engine::Wait{step};
    SetOutlines(true);
    co_await engine::Wait{step};
    SetOutlines(false);
}
