#pragma once
// A marker over a crowd of ragdoll characters: it gathers their rigid bodies when the level starts.
// Nothing in play reads the list.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class ZombieCharacterHolder : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    void OnStart() override;
};
