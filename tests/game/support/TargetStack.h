#pragma once
// One "Target" object carrying any of the four kinds of target part (building, enemy unit, bunker,
// gas tank), each with health to spare, and which of them a hit took health from: for the tables
// of the order in which bombs and projectiles hit.

#include <array>
#include <string>

#include "Battle.h"
#include "game/bunkers/BunkerController.h"
#include "game/enemies/TargetController.h"
#include "game/structures/BuidlingController.h"
#include "game/structures/GasTank.h"

namespace test {

enum TargetPart : unsigned { kBuilding = 1, kUnit = 2, kBunker = 4, kGasTank = 8 };

struct TargetStack {
    engine::GameObject* object = nullptr;
    BuidlingController* building = nullptr;
    TargetController* unit = nullptr;
    BunkerController* bunker = nullptr;
    GasTank* gasTank = nullptr;
    std::array<float, 4> before{};

    // Made before the battle's first frame; Note() once the parts have started.
    TargetStack(Battle& b, unsigned parts, bool tagged = true) {
        object = b.world.CreateObject("Target");
        if (tagged) object->SetTag("Target");
        object->AddComponent<engine::BoxCollider>();
        if (parts & kBuilding) building = object->AddComponent<BuidlingController>();
        if (parts & kUnit) unit = object->AddComponent<TargetController>();
        if (parts & kBunker) {
            bunker = object->AddComponent<BunkerController>();
            bunker->health = 100000;
        }
        if (parts & kGasTank) {
            gasTank = object->AddComponent<GasTank>();
            gasTank->health = 100000;
        }
    }
    std::array<float, 4> Healths() const {
        return {building ? float(building->Health) : 0, unit ? unit->health : 0, bunker ? bunker->health : 0,
                gasTank ? gasTank->health : 0};
    }
    void Note() { before = Healths(); }
    // The parts that lost health since Note(), as "building", "unit", "bunker", "gas tank" joined
    // by "+"; "" when none did.
    std::string Hit() const {
        static const char* const kNames[] = {"building", "unit", "bunker", "gas tank"};
        const std::array<float, 4> now = Healths();
        std::string hit;
        for (size_t i = 0; i < 4; ++i)
            if (now[i] < before[i]) hit += (hit.empty() ? "" : "+") + std::string(kNames[i]);
        return hit;
    }
};

// What a hit on an object of these parts must take health from: the first of building, unit,
// bunker, gas tank that it carries.
inline std::string FirstInHitOrder(unsigned parts) {
    if (parts & kBuilding) return "building";
    if (parts & kUnit) return "unit";
    if (parts & kBunker) return "bunker";
    if (parts & kGasTank) return "gas tank";
    return "";
}

} // namespace test
