#include "game/airship/AirshipEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"

SKY_REGISTER_COMPONENT(AirshipEngineSound) {
    r.Field("engineSource", &AirshipEngineSound::engineSource);
    r.Field("airship", &AirshipEngineSound::airship);
    r.Field("idleVolume", &AirshipEngineSound::idleVolume);
    r.Field("fullVolume", &AirshipEngineSound::fullVolume);
    r.Field("idlePitch", &AirshipEngineSound::idlePitch);
    r.Field("fullPitch", &AirshipEngineSound::fullPitch);
    r.Field("response", &AirshipEngineSound::response);
    r.Field("fadeSeconds", &AirshipEngineSound::fadeSeconds);
}

void AirshipEngineSound::OnStart() {
    if (!engineSource) return;
    engineSource->loop = true;
    Apply();
    engineSource->Play();
}

void AirshipEngineSound::OnUpdate() {
    if (!engineSource) return;
    PlayerController* ship = airship.Get();
    float dt = engine::time::Delta(); // paused, the engine holds as it is
    float target = 0;
    if (ship && ship->Rb && ship->playerSpeed > 0) {
        engine::vec3 v = ship->Rb->velocity();
        target = std::clamp(std::sqrt(v.x * v.x + v.z * v.z) / ship->playerSpeed, 0.0f, 1.0f);
    }
    throttle_ += (target - throttle_) * std::clamp(dt * response, 0.0f, 1.0f);
    if (ship && ship->isDead) {
        fade_ = fadeSeconds > 0 ? std::max(0.0f, fade_ - dt / fadeSeconds) : 0.0f;
        if (fade_ <= 0 && engineSource->isPlaying()) engineSource->Stop();
    }
    Apply();
}

void AirshipEngineSound::Apply() {
    engineSource->SetVolume(fade_ * (idleVolume + (fullVolume - idleVolume) * throttle_));
    engineSource->SetPitch(idlePitch + (fullPitch - idlePitch) * throttle_);
}
