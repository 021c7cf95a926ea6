#pragma once
// Which layers of the scene never touch, authored with the scene: each pair given is taken out of
// the world's physics when the rules are created (bombs falling through the volumes that look for
// targets, say). Pairs not named keep colliding.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsLayerRules : public Component {
public:
    std::vector<vec2> ignoredPairs; // (layer, layer), each 0..31

    void OnCreate() override;
};

} // namespace engine
