#pragma once
// A gas tank: shot or bombed until its health runs out, it explodes and destroys outright every
// bunker, building and unit inside its blast zone (other tanks are not touched).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/graphics/Graphics.h"

class BunkerController;
class BuidlingController;
class BunkerLineController;
class Detector;
class TargetController;

class GasTank : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    engine::Ref<Detector> detector;
    engine::Ref<engine::MeshRenderer> _renderer;
    bool exploded = false;
    engine::Ref<engine::GameObject> Arrow;
    engine::Ref<engine::GameObject> original;
    engine::Ref<engine::GameObject> destored;
    engine::vec3 UiLineOffset{0, 5, 0};
    float health = 100;
    float _health = 100;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::RoutineHandle _tint;
    engine::Ref<BunkerLineController> bunkerLineController;

    bool GetShot(float damage); // true when exploded after the hit
    void Explode();

    void OnStart() override;
    void OnLateUpdate() override;

private:
    // The blast's lists are copied first: each thing destroyed leaves the blast zone as it falls.
    std::vector<engine::Ref<BunkerController>> blastBunkers_;
    std::vector<engine::Ref<BuidlingController>> blastBuildings_;
    std::vector<engine::Ref<TargetController>> blastUnits_;
};
