#include "game/camera/CameraHolder.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/tween/Tween.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<CameraHolder> CameraHolder::instance;

namespace {
float Bounded(float value, vec2 limit) {
    // The lower bound is applied first, so if a pair is entered the wrong way round, the result is
    // limit.y.
    return std::min(std::max(value, limit.x), limit.y);
}
} // namespace

void CameraHolder::OnCreate() {
    instance = this;
    // An authored camera takes precedence over the scene's main one.
    if (!mainCamera) mainCamera = Camera::main();
}

void CameraHolder::OnFixedUpdate() {
    CameraMovement();
}

CameraHolder::CameraTransformStates* CameraHolder::StateList() {
    if (!GameManager::instance) return nullptr;
    switch (GameManager::instance->playingState) {
    case GameManager::PlayingState::Playing:
        return &playingTransformState;
    case GameManager::PlayingState::Eol:
        return &eolTransformState;
    case GameManager::PlayingState::Winning:
        return &winningTransformState;
    case GameManager::PlayingState::Losing:
        return &losingTransformState;
    // In the remaining states there is no list, so the glide is skipped while following goes on.
    default:
        return nullptr;
    }
}

void CameraHolder::CameraMovement() {
    if (isFollowing && GameHooks::airship) {
        if (Transform* airship = GameHooks::airship()) {
            vec3 p = transform().position();
            // Covers a fixed share of the remaining gap per physics step, without scaling by the
            // step length: at 0.1, a gap of 10 becomes 9, then 8.1. Changing the physics rate
            // therefore changes how tightly the holder follows.
            transform().SetPosition(p + (airship->position() - p) * Clamp01(followingSmoothTime));
        }
    }
    if (CameraTransformStates* list = StateList()) Glide(*list);
}

void CameraHolder::Glide(const CameraTransformStates& list) {
    if (!mainCamera) return;
    // A step that some list does not reach leaves the camera where it is rather than reading past
    // the end of that list.
    size_t k = static_cast<size_t>(list.stepCount);
    // All four lists need an entry at this step. The sign is tested separately because a negative
    // step has already become a huge index in k.
    if (list.stepCount < 0 || k >= list.positionSteps.size() || k >= list.rotationSteps.size() ||
        k >= list.fieldOfViewSteps.size() || k >= list.smoothTimes.size())
        return;
    // With a smooth time of 2 and a 0.02 s step, the camera covers 0.04 of what remains. The clamp
    // stops large values from overshooting the pose.
    float t = Clamp01(list.smoothTimes[k] * time::FixedDelta());
    Transform& camera = mainCamera->transform();
    vec3 position = camera.localPosition();
    camera.SetLocalPosition(position + (list.positionSteps[k] - position) * t);
    vec3 angles = camera.localEulerAngles(), target = list.rotationSteps[k];
    // Each axis moves by the signed difference between the angles, so going from 350 to 10 degrees
    // turns 20 forward instead of 340 back.
    for (int axis = 0; axis < 3; ++axis) angles[axis] += DeltaAngle(angles[axis], target[axis]) * t;
    camera.SetLocalEulerAngles(angles);
    // Bound by reference, so the next line changes the camera's own field of view.
    float& fov = mainCamera->fieldOfView;
    fov += (list.fieldOfViewSteps[k] - fov) * t;
}

void CameraHolder::CameraInput(vec2 input) {
    // Without a game manager the sensitivity is 0, which makes the pan add nothing, though the
    // limits are still applied.
    float sensitivity = GameManager::instance ? GameManager::instance->sensitivity : 0;
    float t = Clamp01(sensitivity * time::FixedDelta());
    vec3 p = transform().position();
    // The input is negated so the view moves against the drag. Its y component pans along world z,
    // and the height stays untouched.
    p.x = Bounded(p.x + WrapAngle(-input.x) * t, Side_Limit);
    p.z = Bounded(p.z + WrapAngle(-input.y) * t, Up_Limit);
    transform().SetPosition(p);
}

void CameraHolder::SetStep(int32_t value) {
    // Only the playing list changes; the end-of-level, winning and losing lists keep their
    // authored step. The value is not checked here, since Glide ignores steps out of range.
    playingTransformState.stepCount = value;
}

void CameraHolder::CameraShake(float Duration, float Intensity) {
    if (!mainCamera) return;
    if (!feedback::CameraShakeFeedback::Enabled()) return; // the player's camera-shake switch
    // Additive, so the shake rides on top of the glide instead of pinning the camera to its start.
    tween::ShakePosition(mainCamera->transform(), Duration, Intensity, 10, 90, false, true,
                         tween::ShakeRandomness::Full)
        .SetAdditive();
}

namespace {
using PoseList = CameraHolder::CameraTransformStates;
void DescribePoseList(FieldsBuilder<PoseList>& r) {
    r.Field("cameraState", &PoseList::cameraState);
    r.Field("stepCount", &PoseList::stepCount);
    r.Field("positionSteps", &PoseList::positionSteps);
    r.Field("rotationSteps", &PoseList::rotationSteps);
    r.Field("fieldOfViewSteps", &PoseList::fieldOfViewSteps);
    r.Field("smoothTimes", &PoseList::smoothTimes);
}
// Registration happens as a side effect of initialising this constant, whose value is not read;
// the attribute silences the unused warning.
[[maybe_unused]] const bool kPoseListRegistered =
    RegisterRecordType<PoseList>("CameraHolder.CameraTransformStates", &DescribePoseList);
} // namespace

SKY_REGISTER_COMPONENT(CameraHolder) {
    r.Field("mainCamera", &CameraHolder::mainCamera);
    r.Field("isFollowing", &CameraHolder::isFollowing);
    r.Field("followingSmoothTime", &CameraHolder::followingSmoothTime);
    r.Field("playingTransformState", &CameraHolder::playingTransformState);
    r.Field("isEolAvailable", &CameraHolder::isEolAvailable);
    r.Field("eolTransformState", &CameraHolder::eolTransformState);
    r.Field("isWinningAvailable", &CameraHolder::isWinningAvailable);
    r.Field("winningTransformState", &CameraHolder::winningTransformState);
    r.Field("isLosingAvailable", &CameraHolder::isLosingAvailable);
    r.Field("losingTransformState", &CameraHolder::losingTransformState);
    r.Field("maxX", &CameraHolder::maxX);
    r.Field("minX", &CameraHolder::minX);
    r.Field("maxY", &CameraHolder::maxY);
    r.Field("minY", &CameraHolder::minY);
    r.Field("Side_Limit", &CameraHolder::Side_Limit);
    r.Field("Up_Limit", &CameraHolder::Up_Limit);
    r.Action("SetStep", &CameraHolder::SetStep);
}
