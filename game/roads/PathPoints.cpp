/*
 * Collects the StartPointController components below it at level start, replacing whatever the
 * field held, then shuffles them.
 */
#include "game/roads/PathPoints.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "game/roads/StartPointController.h"

SKY_REGISTER_COMPONENT(PathPoints) {
    r.Field("startPointControllers", &PathPoints::startPointControllers);
}

std::vector<engine::Ref<StartPointController>>&
PathPoints::ShuffleList(std::vector<engine::Ref<StartPointController>>& list) {
    engine::Random& random = engine::SharedRandom();
    // Works from the back: slot k - 1 swaps with a random slot from 0 to k - 1, possibly itself.
    // Lists of zero or one entry skip the loop.
    for (size_t k = list.size(); k >= 2; --k) {
        size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(k)));
        std::swap(list[k - 1], list[j]);
    }
    return list;
}

void PathPoints::OnStart() {
    std::vector<StartPointController*> found;
    gameObject().GetComponentsInChildren<StartPointController>(found);
    startPointControllers.assign(found.begin(), found.end());
    ShuffleList(startPointControllers);
}
