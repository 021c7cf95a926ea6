#pragma once
// A configured camera shake: playing it shakes a camera's local position for `duration` seconds of
// game time. The shake adds to whatever else moves the camera (the battle camera's glide), and a
// replay first finishes the previous one, so shakes never leave the camera off its pose.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::feedback {

class CameraShakeFeedback : public Component {
public:
    // The player's camera-shake switch, for every shake: off, playing one does nothing.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    Ref<Transform> target; // the camera's transform; empty: the main camera when played
    float duration = 0.3f;
    vec3 strength{0.5f, 0.5f, 0.5f}; // world units per axis at the start of the shake
    int32_t vibrato = 10;            // swings per second
    float randomness = 90;           // degrees
    bool fadeOut = true;

    void Play(); // nothing while shakes are switched off
    void Stop(); // puts the camera back at once
    bool IsPlaying() const { return shake_.IsActive(); }

    void OnDisable() override;

private:
    tween::Tween shake_;
};

} // namespace engine::feedback
