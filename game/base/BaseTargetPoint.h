#pragma once
// The home base's entrance: a vehicle driving in is sent against the base, to the spot picked
// least recently. A spot just picked (or a level just started) has nothing to offer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StartPointController;

class BaseTargetPoint : public engine::Component {
public:
    std::vector<engine::Ref<StartPointController>> baseSpots;

    // The spot with the highest counter above 0 (the earlier of equals), its counter reset; or nullptr.
    StartPointController* GetLatestActive();

    void OnTriggerEnter(engine::Collider& other) override;
};
