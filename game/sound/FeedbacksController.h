#pragma once
// The screen's reactions to big events: the camera shakes (a big one for every building, gas tank
// and enemy unit destroyed) and the colour-grading flash, each a configured feedback player.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/ColorGradingFeedback.h"

class FeedbacksController : public engine::Component {
public:
    static engine::Ref<FeedbacksController> instance;

    // --- Authored feedback players ----------------------------------------------------------------
    engine::Ref<engine::feedback::CameraShakeFeedback> bigCameraShakeEffect;
    engine::Ref<engine::feedback::CameraShakeFeedback> smallCameraShakeEffect;
    engine::Ref<engine::feedback::ColorGradingFeedback> colorGradingEffect;

    // --- Events -----------------------------------------------------------------------------------
    void PlayCameraShakeEffect(bool isBig); // a missing effect plays nothing
    void PlayColorGradingEffect();          // for animations and buttons

    void OnCreate() override;
};
