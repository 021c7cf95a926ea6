#include "game/save/SaveData.h"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace {

template <class T> bool SameField(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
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
