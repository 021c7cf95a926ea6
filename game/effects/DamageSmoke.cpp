/*
 * Polls the health of the bunker or building on its own object and switches a smoke emitter on or
 * off to match. One endless routine does the work; a bunker is looked for first.
 */
#include "game/effects/DamageSmoke.h"

#include "engine/core/Reflect.h"
#include "engine/particles/ParticleSystem.h"
#include "game/bunkers/BunkerController.h"
#include "game/structures/BuidlingController.h"

SKY_REGISTER_COMPONENT(DamageSmoke) {
    r.Field("emitter", &DamageSmoke::emitter);
    r.Field("threshold", &DamageSmoke::threshold);
    r.Field("checkSeconds", &DamageSmoke::checkSeconds);
}

void DamageSmoke::OnStart() {
    StartRoutine(Watch());
}

float DamageSmoke::HealthLeft() const {
    if (const BunkerController* bunker = GetComponent<BunkerController>()) {
        if (bunker->isDestroyed) return 0;
        // Without a positive full health the target counts as unhurt, which also avoids dividing
        // by zero.
        return bunker->_health > 0 ? bunker->health / bunker->_health : 1;
    }
    if (const BuidlingController* building = GetComponent<BuidlingController>()) {
        if (building->isDestroyed) return 0;
        return building->_health > 0
                   ? static_cast<float>(building->Health) / static_cast<float>(building->_health)
                   : 1;
    }
    return 1;
}

engine::Routine DamageSmoke::Watch() {
    for (;;) {
        // A zero or negative interval falls back to a quarter second, so the endless loop pauses
        // on each pass.
        co_await engine::Wait{checkSeconds > 0 ? checkSeconds : 0.25f};
        engine::ParticleSystem* smoke = emitter.Get();
        if (!smoke) continue;
        float left = HealthLeft();
        // With threshold 0.5, 0.49 smokes, while exactly 0.5 and 0 do not.
        bool smoking = left > 0 && left < threshold;
        // Play and Stop are called only on a change, so a running emitter is not started again.
        if (smoking && !smoke->isEmitting())
            smoke->Play();
        else if (!smoking && smoke->isEmitting())
            smoke->Stop();
    }
}
