#pragma once
// The end of a road: every enemy unit that drives into it costs the player a life, however often
// the same unit arrives (a looping or reversing road can cost several).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BunkersManager;

class EndOfPathController : public engine::Component {
public:
    engine::Ref<BunkersManager> controller; // the roster above the road's end; kept for the layout

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
