#include "game/save/SaveData.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/core/BitCast.h"
#include "game/save/SaveNumbers.h"
#include "game/state/Enums.h"

namespace {

template <class T> bool SameField(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
        return engine::BitCast<uint32_t>(a) == engine::BitCast<uint32_t>(b);
    else
        return a == b;
}

} // namespace

bool SameBits(const PlayerSaveData& a, const PlayerSaveData& b) {
    // Both walks visit the same fields in the same order, so the n-th field of b pairs with a's.
    const void* fields[32];
    int count = 0;
    ForEachField(b, [&](const char*, const auto& field) { fields[count++] = &field; });
    bool same = true;
    int index = 0;
    ForEachField(a, [&](const char*, const auto& field) {
        using T = std::decay_t<decltype(field)>;
        same = same && SameField(field, *static_cast<const T*>(fields[index]));
        ++index;
    });
    return same;
}

bool SameBits(const SaveData& a, const SaveData& b) {
    if (a.saveName != b.saveName) return false;
    if (a.playerSaveData.has_value() != b.playerSaveData.has_value()) return false;
    return !a.playerSaveData || SameBits(*a.playerSaveData, *b.playerSaveData);
}

std::optional<std::string> CheckSaveValues(const SaveData& data) {
    if (!data.playerSaveData) return std::nullopt;
    const PlayerSaveData& p = *data.playerSaveData;
    auto bad = [](const char* field, const std::string& value, const std::string& rule) {
        return fmt::format("playerSaveData/{}: {} is not {}", field, value, rule);
    };
    // Only what the game reads and cannot play with; fields nothing reads are kept as they are.
    if (!(p.AirShipSpeed >= kSlowestAirShipSpeed && p.AirShipSpeed <= kFastestAirShipSpeed))
        return bad("AirShipSpeed", FormatSaveFloat(p.AirShipSpeed),
                   fmt::format("a speed the airship can fly at ({} to {})",
                               FormatSaveFloat(kSlowestAirShipSpeed), FormatSaveFloat(kFastestAirShipSpeed)));
    if (!(p.currency >= -kMostCash && p.currency <= kMostCash))
        return bad("currency", FormatSaveFloat(p.currency),
                   fmt::format("a cash balance ({} to {})", FormatSaveFloat(-kMostCash),
                               FormatSaveFloat(kMostCash)));
    if (!(p.fillableImage >= 0 && p.fillableImage <= 1))
        return bad("fillableImage", FormatSaveFloat(p.fillableImage), "a fill between 0 and 1");
    struct Whole {
        const char* field;
        int32_t value, low, high;
        const char* what;
    };
    constexpr auto kLastAirShip = static_cast<int32_t>(AirShipType::Type3);
    const Whole wholes[] = {
        {"levelNo", p.levelNo, 1, kLastLevelNo, "a level number"},
        {"levelNoText", p.levelNoText, 1, kLastLevelNo, "a level number"},
        // The airship bought is an index into the airship types, the first owned from the start.
        {"AirShipSetted", p.AirShipSetted, 0, kLastAirShip, "an airship"},
        {"AirShipOwned", p.AirShipOwned, 0, kLastAirShip, "an airship"},
        {"BombLevel", p.BombLevel, 1, kHighestUpgradeLevel, "an upgrade level"},
        {"SpeedLevel", p.SpeedLevel, 1, kHighestUpgradeLevel, "an upgrade level"},
        {"Turret_1_level", p.Turret_1_level, 0, kHighestUpgradeLevel, "a unit's level"},
        {"Turret_2_level", p.Turret_2_level, 0, kHighestUpgradeLevel, "a unit's level"},
        {"Turret_3_level", p.Turret_3_level, 0, kHighestUpgradeLevel, "a unit's level"},
        {"Turret_4_level", p.Turret_4_level, 0, kHighestUpgradeLevel, "a unit's level"},
        {"totalSeconds", p.totalSeconds, INT32_MIN, kMostPlaySeconds, "a play time in seconds"},
    };
    for (const Whole& w : wholes)
        if (w.value < w.low || w.value > w.high)
            return bad(w.field, FormatSaveInt(w.value), fmt::format("{} ({} to {})", w.what, w.low, w.high));
    return std::nullopt;
}
