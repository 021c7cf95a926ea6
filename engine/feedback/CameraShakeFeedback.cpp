#include "engine/feedback/CameraShakeFeedback.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/Graphics.h"

namespace engine::feedback {

namespace {
bool gShakesEnabled = true;
} // namespace

void CameraShakeFeedback::SetEnabled(bool enabled) {
    gShakesEnabled = enabled;
}

bool CameraShakeFeedback::Enabled() {
    return gShakesEnabled;
}

void CameraShakeFeedback::Play() {
    if (!gShakesEnabled) return;
    Transform* camera = target.Get();
    if (!camera) {
        Camera* main = Camera::main();
        if (!main) return;
        camera = &main->transform();
    }
    shake_.Complete();
    shake_ = tween::ShakePosition(*camera, duration, strength, vibrato, randomness, false, fadeOut)
                 .SetAdditive()
                 .SetEase(tween::Ease::Linear);
}

void CameraShakeFeedback::Stop() {
    shake_.Complete();
}

// A shake left running by a switched-off feedback would stay added to the camera.
void CameraShakeFeedback::OnDisable() {
    shake_.Complete();
}

SKY_REGISTER_COMPONENT(CameraShakeFeedback) {
    r.Field("target", &CameraShakeFeedback::target);
    r.Field("duration", &CameraShakeFeedback::duration);
    r.Field("strength", &CameraShakeFeedback::strength);
    r.Field("vibrato", &CameraShakeFeedback::vibrato);
    r.Field("randomness", &CameraShakeFeedback::randomness);
    r.Field("fadeOut", &CameraShakeFeedback::fadeOut);
    r.Action("Play", &CameraShakeFeedback::Play);
    r.Action("Stop", &CameraShakeFeedback::Stop);
}

} // namespace engine::feedback
