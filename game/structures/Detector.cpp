/*
 * Keeps three lists of what stands in the blast zone, filled and emptied by trigger events of
 * objects tagged Target. GasTank::Explode takes its victims from these lists, so whatever is
 * missing here is spared by the blast.
 */
#include "game/structures/Detector.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "game/bullets/HitOrder.h"
#include "game/bunkers/BunkerController.h"
#include "game/enemies/TargetController.h"
#include "game/structures/BuidlingController.h"
#include "game/structures/GasTank.h"

SKY_REGISTER_COMPONENT(Detector) {
    r.Field("gasTank", &Detector::gasTank);
}

namespace {
// Removes the first match and keeps the order of the rest. A null item or one not in the list
// changes nothing.
template <class T> void Forget(std::vector<engine::Ref<T>>& list, T* item) {
    if (!item) return;
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}
} // namespace

void Detector::OnCreate() {
    // Capacity for a crowded blast zone reserved now, at the level's start, rather than while the battle
    // runs.
    buidlings.reserve(8);
    buidlingControllers.reserve(8);
    targets.reserve(8);
}

void Detector::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Target")) return;
    TargetParts parts = FindTargetParts(other.gameObject());
    // A bunker is listed once: when it is already there, the whole event ends here.
    if (parts.bunker && std::find(buidlings.begin(), buidlings.end(), parts.bunker) != buidlings.end())
        return;
    // The parts are tested independently, so each one found goes into the list of its own type.
    if (parts.bunker) buidlings.emplace_back(parts.bunker);
    if (parts.building) buidlingControllers.emplace_back(parts.building);
    if (parts.unit) targets.emplace_back(parts.unit);
}

void Detector::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Target")) return;
    TargetParts parts = FindTargetParts(other.gameObject());
    // Parts that were not found are null, which Forget ignores, so no tests are needed here.
    Forget(buidlings, parts.bunker);
    Forget(targets, parts.unit);
    Forget(buidlingControllers, parts.building);
}
