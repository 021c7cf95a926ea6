#pragma once
// The one place the game reads fingers on the touch screen: how many there are, the phase of one,
// and its current touch. It switches the touch layer on and off with its own enabled state; every
// answer is read afresh from the touch layer.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

class InputManager : public engine::Component {
public:
    static engine::Ref<InputManager> instance;

    int GetFingersCount();
    // None over an interface element (unless isIgnoringUI), with no finger down, or for a finger
    // index that has no finger.
    engine::input::TouchPhase GetFingerPhase(int fingerIndex, bool isIgnoringUI);
    // Callers ask only for a finger that exists; any other index gives an empty touch (phase None).
    engine::input::Touch GetActiveFingerCurrentTouchProperty(int fingerIndex);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
