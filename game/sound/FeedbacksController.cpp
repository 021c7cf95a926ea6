/*
 * Plays the configured screen effect a caller asks for, reached through a shared `instance` that
 * is set on creation. The fields and both play methods are also registered by name at the end.
 */
#include "game/sound/FeedbacksController.h"

#include "engine/core/Reflect.h"

using namespace engine;

Ref<FeedbacksController> FeedbacksController::instance;

void FeedbacksController::OnCreate() {
    // A component created later takes over this reference.
    instance = this;
}

void FeedbacksController::PlayCameraShakeEffect(bool isBig) {
    // Bound by reference, so choosing an effect makes no copy of it.
    auto& effect = isBig ? bigCameraShakeEffect : smallCameraShakeEffect;
    if (effect) effect->Play();
}

void FeedbacksController::PlayColorGradingEffect() {
    if (colorGradingEffect) colorGradingEffect->Play();
}

SKY_REGISTER_COMPONENT(FeedbacksController) {
    r.Field("bigCameraShakeEffect", &FeedbacksController::bigCameraShakeEffect);
    r.Field("smallCameraShakeEffect", &FeedbacksController::smallCameraShakeEffect);
    r.Field("colorGradingEffect", &FeedbacksController::colorGradingEffect);
    r.Action("PlayCameraShakeEffect", &FeedbacksController::PlayCameraShakeEffect);
    r.Action("PlayColorGradingEffect", &FeedbacksController::PlayColorGradingEffect);
}
