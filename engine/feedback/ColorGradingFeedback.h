#pragma once
// A configured colour-grading flash: playing it tints the whole screen with `flashColor`, rising
// quickly and fading over `duration` seconds of game time. The renderer draws ScreenTint() over
// the frame; with no flash playing it is fully transparent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::feedback {

class ColorGradingFeedback : public Component {
public:
    Color flashColor{1, 1, 1, 0.6f}; // the tint at the height of the flash; its alpha is the strength
    float duration = 0.4f;
    float riseFraction = 0.2f; // share of the duration spent rising to full strength

    // The player's screen-flash switch, for every flash: off, playing one does nothing.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    void Play(); // restarts a flash already playing; nothing while flashes are switched off
    void Stop();
    bool IsPlaying() const { return flash_.IsActive(); }
    float intensity() const { return intensity_; } // 0..1
    Color currentColor() const {
        return {flashColor.r, flashColor.g, flashColor.b, flashColor.a * intensity_};
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    tween::Tween flash_;
    float intensity_ = 0;
};

// The tint of every flash playing in the current world, laid over one another (transparent when none).
Color ScreenTint();

} // namespace engine::feedback
