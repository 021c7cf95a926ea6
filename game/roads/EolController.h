#pragma once
// The end-of-level marker: the airship reaching it lets the confetti fly, once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EolController : public engine::Component {
public:
    static engine::Ref<EolController> instance;
    bool isTriggered = false;
    engine::Ref<engine::GameObject> confettiHolder; // authored hidden

    void OnCreate() override { instance = this; }
    void OnTriggerEnter(engine::Collider& other) override;
};
