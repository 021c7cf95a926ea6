/*
 * Fetches the target parts from an object afresh at each hit and passes the damage to the first
 * one whose own flag says it still stands, so no state is kept between hits.
 */
#include "game/bullets/HitOrder.h"

#include "game/bunkers/BunkerController.h"
#include "game/enemies/TargetController.h"
#include "game/structures/BuidlingController.h"
#include "game/structures/GasTank.h"

bool TargetParts::anyStanding() const {
    return (building && !building->isDestroyed) || (unit && !unit->isDead) ||
           (bunker && !bunker->isDestroyed) || (gasTank && !gasTank->exploded);
}

TargetParts FindTargetParts(const engine::GameObject& object) {
    TargetParts parts;
    parts.building = object.GetComponent<BuidlingController>();
    parts.unit = object.GetComponent<TargetController>();
    parts.bunker = object.GetComponent<BunkerController>();
    parts.gasTank = object.GetComponent<GasTank>();
    return parts;
}

HitOutcome HitFirstStanding(const engine::GameObject& object, const HitDamages& damages) {
    TargetParts parts = FindTargetParts(object);
    if (parts.building && !parts.building->isDestroyed)
        return {true, parts.building->GetShot(damages.building)};
    // Reached when the building is missing or already destroyed, so a ruined building does not
    // shield a unit on the same object.
    if (parts.unit && !parts.unit->isDead) return {true, parts.unit->GetShot(damages.unit)};
    if (parts.bunker && !parts.bunker->isDestroyed) return {true, parts.bunker->GetShot(damages.bunker)};
    if (parts.gasTank && !parts.gasTank->exploded) return {true, parts.gasTank->GetShot(damages.gasTank)};
    // With nothing left standing both flags stay false, which tells the caller that no damage was
    // dealt.
    return {};
}
