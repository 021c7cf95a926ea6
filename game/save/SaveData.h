#pragma once
// The whole save file as a record: the name the file is stored under and the player's progress.
// Either may be absent in a file; an absent one is left out when written.

#include <optional>
#include <string>

#include "game/save/PlayerSaveData.h"

namespace game {

struct SaveData {
    std::optional<std::string> saveName;            // the file's base name
    std::optional<PlayerSaveData> playerSaveData;   // absent in a file without the element
};

// --- Comparing ----------------------------------------------------------------------------------------
// True when both records hold the same values, floats compared by their bit patterns (so -0 differs
// from 0 and NaN equals a NaN of the same pattern): what a save must give back after a round trip.
bool SameBits(const PlayerSaveData& a, const PlayerSaveData& b);
bool SameBits(const SaveData& a, const SaveData& b);

}  // namespace game
