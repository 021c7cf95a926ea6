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
    auto bad = [](const char* field, const std::string& value, const char* rule) {
        return fmt::format("playerSaveData/{}: {} is not {}", field, value, rule);
    };
    // Only what the game reads and cannot play with; fields nothing reads are kept as they are.
    if (!(p.AirShipSpeed > 0 && p.AirShipSpeed <= kFastestAirShipSpeed))
        return bad("AirShipSpeed", FormatSaveFloat(p.AirShipSpeed),
                   "a speed the airship can fly at (above 0, at most 1000)");
    if (!std::isfinite(p.currency)) return bad("currency", FormatSaveFloat(p.currency), "a cash balance");
    if (!(p.fillableImage >= 0 && p.fillableImage <= 1))
        return bad("fillableImage", FormatSaveFloat(p.fillableImage), "a fill between 0 and 1");
    if (p.levelNo < 1) return bad("levelNo", FormatSaveInt(p.levelNo), "a level number (1 or more)");
    // The airship bought is an index into the airship types, the first owned from the start.
    constexpr auto kLastAirShip = static_cast<int32_t>(AirShipType::Type3);
    if (p.AirShipSetted < 0 || p.AirShipSetted > kLastAirShip)
        return bad("AirShipSetted", FormatSaveInt(p.AirShipSetted), "an airship (0 to 2)");
    if (p.BombLevel < 1) return bad("BombLevel", FormatSaveInt(p.BombLevel), "an upgrade level (1 or more)");
    if (p.SpeedLevel < 1)
        return bad("SpeedLevel", FormatSaveInt(p.SpeedLevel), "an upgrade level (1 or more)");
    return std::nullopt;
}
