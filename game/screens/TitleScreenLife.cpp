/*
 * Animates the title scene as offsets from rest positions captured on enabling, so the sine
 * motions never build up drift; only the clouds move step by step. `rested_` means that a rest
 * pose is held: OnDisable restores it and clears the flag, and OnUpdate captures a new one if it
 * is missing.
 */
#include "game/screens/TitleScreenLife.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/state/GameManager.h"

SKY_REGISTER_COMPONENT(TitleScreenLife) {
    r.Field("airship", &TitleScreenLife::airship);
    r.Field("clouds", &TitleScreenLife::clouds);
    r.Field("bob", &TitleScreenLife::bob);
    r.Field("cloudSpeed", &TitleScreenLife::cloudSpeed);
    r.Field("cloudSpan", &TitleScreenLife::cloudSpan);
    r.Field("glide", &TitleScreenLife::glide);
    r.Field("glideSeconds", &TitleScreenLife::glideSeconds);
}

void TitleScreenLife::OnEnable() {
    t_ = 0;
    fieldRest_ = transform().localPosition();
    if (airship) airshipRest_ = airship->localPosition();
    rested_ = true;
}

// Real time: the title screen lives on while the game is paused behind it.
void TitleScreenLife::OnUpdate() {
    // Once the level is on the airship is the player's: everything goes back to rest.
    if (GameManager::instance && GameManager::instance->HasStarted()) {
        // This runs every frame once the level has started; the `rested_` guard makes repeats do
        // nothing, so the player's airship is not pulled back.
        OnDisable();
        return;
    }
    if (!rested_) OnEnable();
    float dt = engine::time::UnscaledDelta();
    t_ += dt;
    auto t = static_cast<float>(t_);
    if (airship) {
        airship->SetLocalPosition(airshipRest_ + engine::vec3(0, bob * std::sin(t * 1.4f), 0));
        airship->SetLocalEulerAngles({0, 6 * std::sin(t * 0.35f), 2.5f * std::sin(t * 0.9f)});
    }
    for (const auto& cloud : clouds) {
        if (!cloud) continue;
        engine::vec3 p = cloud->localPosition();
        p.x += cloudSpeed * dt;
        // With a span of 160, a cloud at 80.5 moves to -79.5, keeping its overshoot.
        if (p.x > cloudSpan / 2) p.x -= cloudSpan;
        cloud->SetLocalPosition(p);
    }
    // With the defaults, 6 seconds is a quarter turn, which puts the field 6 units toward negative
    // z.
    float phase = glideSeconds > 0 ? 6.2831853f * t / glideSeconds : 0;
    transform().SetLocalPosition(fieldRest_ + engine::vec3(0, 0, -glide * std::sin(phase)));
}

void TitleScreenLife::OnDisable() {
    if (!rested_) return;
    transform().SetLocalPosition(fieldRest_);
    if (airship) {
        airship->SetLocalPosition(airshipRest_);
        airship->SetLocalEulerAngles({0, 0, 0});
    }
    rested_ = false;
}
