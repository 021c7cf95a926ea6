#pragma once
// The rescue helicopter's pick-up volume: the airship flying in is taken onto the rope, once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HelicopterTrigger : public engine::Component {
public:
    engine::Ref<engine::GameObject> helcopter;
    bool treiggerd = false;

    void OnEnter(); // the helicopter arrives (authored events)

    void OnTriggerEnter(engine::Collider& other) override;
};
