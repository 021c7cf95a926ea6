#pragma once
// The airship's engine heard: a looping hum whose pitch and level follow how fast the airship flies,
// from idle (hovering, or bobbing on the title screen) to full speed. It dies away when the airship
// is destroyed. It only listens to the airship; nothing in the game depends on it.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerController;

class AirshipEngineSound : public engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    engine::Ref<engine::AudioSource> engineSource; // looping, with the engine's clip
    engine::Ref<PlayerController> airship;
    float idleVolume = 0.55f; // at a standstill
    float fullVolume = 1.0f;  // at the airship's own top speed
    float idlePitch = 0.85f;
    float fullPitch = 1.25f;
    float response = 4.0f;    // how fast the sound follows the speed, per second
    float fadeSeconds = 0.8f; // the airship destroyed: the engine runs down over this long

    // --- State ------------------------------------------------------------------------------------
    float throttle() const { return throttle_; } // 0 standing, 1 at top speed, as heard now

    void OnStart() override;
    void OnUpdate() override;

private:
    float throttle_ = 0;
    float fade_ = 1;
    void Apply();
};
