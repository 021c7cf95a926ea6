#pragma once
// A gas tank's blast zone: the bunkers, buildings and units standing inside it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class BunkerController;
class BuidlingController;
class GasTank;
class TargetController;

class Detector : public engine::Component {
public:
    engine::Ref<GasTank> gasTank;
    std::vector<engine::Ref<BunkerController>> buidlings;
    std::vector<engine::Ref<BuidlingController>> buidlingControllers;
    std::vector<engine::Ref<TargetController>> targets;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
