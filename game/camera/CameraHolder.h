#pragma once
// The battle camera: the holder follows the airship and its child camera glides, once per physics
// step, toward the pose the playing state asks for (playing, end of level, won, lost). Pan, step
// choice and shake are entry points for authored events.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Graphics.h"

class CameraHolder : public engine::Component {
public:
    // One list of camera poses; `stepCount` picks the pose in all four lists.
    struct CameraTransformStates {
        std::string cameraState;
        int32_t stepCount = 0;
        std::vector<engine::vec3> positionSteps;
        std::vector<engine::vec3> rotationSteps; // Euler degrees
        std::vector<float> fieldOfViewSteps;
        std::vector<float> smoothTimes; // share of the way per second of physics steps
    };

    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<CameraHolder> instance;
    engine::Ref<engine::Camera> mainCamera;
    bool isFollowing = true;
    float followingSmoothTime = 0.1f;
    CameraTransformStates playingTransformState;
    bool isEolAvailable = false;
    CameraTransformStates eolTransformState;
    bool isWinningAvailable = false;
    CameraTransformStates winningTransformState;
    bool isLosingAvailable = false;
    CameraTransformStates losingTransformState;
    float maxX = 0, minX = 0, maxY = 0, minY = 0;
    engine::vec2 Side_Limit{-1000, 1000};
    engine::vec2 Up_Limit{-1000, 1000};

    // --- Operations -------------------------------------------------------------------------------
    void CameraMovement();                // follow, then glide toward the state's pose
    void CameraInput(engine::vec2 input); // pan against the drag, within the limits
    void SetStep(int32_t value);          // the playing list's pose
    void CameraShake(float Duration, float Intensity);

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    // The pose list of the current playing state, or null when the camera holds still.
    CameraTransformStates* StateList();
    void Glide(const CameraTransformStates& list);
};
