#include "game/airship/BombController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Physics.h"
#include "game/airship/AirshipController.h"
#include "game/bullets/HitOrder.h"
#include "game/upgrades/MapUpgradesManager.h"

SKY_REGISTER_COMPONENT(BombController) {
    r.Field("bombType", &BombController::bombType);
    r.Field("canHit", &BombController::canHit);
    r.Field("damageForBuildnings", &BombController::damageForBuildnings);
    r.Field("damageForVechcles", &BombController::damageForVechcles);
    r.Field("Explosion", &BombController::Explosion);
    r.Field("VfxScale", &BombController::VfxScale);
    r.Field("audioSource", &BombController::audioSource);
    r.Field("ExplosionAudioSource", &BombController::ExplosionAudioSource);
    r.Field("GroundFire", &BombController::GroundFire);
}

void BombController::SetData(const AirShips& airShips) {
    // Bomb upgrades bought in the shop make every bomb hit harder.
    const float power = MapUpgradesManager::BombPower();
    // The cast drops the fraction: 25 at a power of 1.5 gives 37.5 and so 37.
    damageForBuildnings = static_cast<int32_t>(static_cast<float>(airShips.BombDamageBuildnings) * power);
    damageForVechcles = static_cast<int32_t>(static_cast<float>(airShips.BombDamageVechcles) * power);
}

void BombController::OnUpdate() {
    engine::Transform* over = target.Get();
    if (!over) return;
    engine::vec3 here = transform().position();
    engine::vec3 above(over->position().x, here.y, over->position().z);
    float t = std::min(1.0f, engine::time::Delta());
    // Height is kept, so this moves only x and z. A gap of 10 shrinks by 0.2 in a frame of 0.02 s,
    // and the cap at 1 stops a long frame from overshooting.
    transform().SetPosition(here + (above - here) * t);
}

void BombController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    engine::vec3 here = transform().position();
    engine::vec3 contact = other.ClosestPoint(here);
    // Taken before the hit: a destroyed object's collider switches off and lets go of its body.
    engine::Rigidbody* body = other.attachedRigidbody();

    if (object.CompareTag("Target") && (canHit || bombType == BombType::BigBomb1)) {
        float building = static_cast<float>(damageForBuildnings);
        float unit = static_cast<float>(damageForVechcles);
        HitOutcome outcome = HitFirstStanding(object, {building, unit, building, building});
        // Wrecks fly; a gas tank's blast is its own show and is never knocked.
        if (outcome.destroyed && !FindTargetParts(object).gasTank) {
            if (body) {
                engine::vec3 d = here - contact;
                float length = glm::length(d);
                d = length > 1e-5f ? d / length : engine::vec3(0, 0, 0);
                body->AddForce(engine::vec3(10 * d.x, 5, 10 * d.z), engine::ForceMode::Impulse);
            }
        }
    }

    if (Explosion) {
        engine::GameObject* blast = engine::Instantiate(*Explosion.ptr, contact, engine::QuatIdentity());
        if (blast) blast->transform().SetLocalScale(engine::vec3(VfxScale));
    }
    LeaveGroundFire(contact);
    if (auto* mesh = GetComponentInChildren<engine::MeshRenderer>()) mesh->enabled(false);
    if (audioSource) {
        audioSource->enabled(false);
        if (ExplosionAudioSource) ExplosionAudioSource->Play();
    }
}

void BombController::LeaveGroundFire(engine::vec3 contact) {
    if (!GroundFire || fireLeft_) return;
    fireLeft_ = true;
    // On the ground under the contact, whatever height the bomb met its first target at: the fire's
    // volume stands on the ground, where the units walk.
    engine::Instantiate(*GroundFire.ptr, engine::vec3(contact.x, 0, contact.z), engine::QuatIdentity());
}
