#pragma once
// A volume the airship must not enter: flying into it loses the level. Each object counts once per
// volume, so lingering at its edge does not lose the level over and over.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class KillerTrigger : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _list; // everything that has entered, for the level's life

    bool HasEntered(const engine::GameObject& object) const;

    void OnTriggerEnter(engine::Collider& other) override;
};
