#pragma once
// Gathers the spots below it, in a random order drawn once when the level starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StartPointController;

class PathPoints : public engine::Component {
public:
    std::vector<engine::Ref<StartPointController>> startPointControllers;

    // Shuffles in place on the shared random generator and hands back the same list.
    static std::vector<engine::Ref<StartPointController>>&
    ShuffleList(std::vector<engine::Ref<StartPointController>>& list);

    void OnStart() override;
};
