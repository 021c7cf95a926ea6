#pragma once
// The player's persistent record, as it is written to the save file, field by field in this order.
// Plain records: the save manager owns the live copy and other parts change its fields directly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// --- The records ------------------------------------------------------------------------------------
struct PlayerSaveData {
    bool isSoundOn = false;
    bool isHapticOn = false;
    bool FTUE_Completed = false; // first-time tutorial finished
    bool LevelInProgress = false;
    int32_t levelNo = 1;
    int32_t levelNoText = 1;
    int32_t Turret_1_level = 1;              // Ak47 unit
    int32_t Turret_2_level = 1;              // RocketLauncher unit
    int32_t Turret_3_level = 1;              // Type3 unit
    int32_t Turret_4_level = 1;              // Type4 unit
    int32_t AirShipSetted = 0;               // index of the airship bought
    std::vector<int32_t> SavedBunkers;       // emptied at every save
    std::vector<int32_t> SavedBunkerTurrets; // emptied at every save
    float healthIncrease = 0;
    float AirShipSpeed = 4;
    float _sliderValue = 0;
    int32_t BombLevel = 1;
    int32_t SpeedLevel = 1;
    float mafia_1_damage = 25.3125f; // grows by 1.2 with every Ak47 upgrade
    float mafia_2_damage = 7;
    float mafia_3_damage = 22.5f;
    float mafia_4_damage = 300;
    float turret_5_damage = 25.3125f;
    float fillableImage = 0;  // fill of the end-of-level progress image, 0 to 1
    int32_t totalSeconds = 0; // play time, counted by the play-time counter
    float currency = 0;       // cash balance
    // The last airship bought: every one up to it is owned, and AirShipSetted is the one flown. A
    // file from before the choice has none: what it flies is what it owns.
    int32_t AirShipOwned = 0;
};

struct SaveData {
    std::optional<std::string> saveName; // absent: its element is left out of the file
    std::optional<PlayerSaveData> playerSaveData;
};

// --- Walking the fields -----------------------------------------------------------------------------
// Calls visit(name, field) for every field in file order; `Data` may be const. The writer, the reader,
// the maintenance command and the tests all walk this one list, so no field can be forgotten.
template <class Data, class Visit> void ForEachField(Data& d, Visit&& visit) {
    visit("isSoundOn", d.isSoundOn);
    visit("isHapticOn", d.isHapticOn);
    visit("FTUE_Completed", d.FTUE_Completed);
    visit("LevelInProgress", d.LevelInProgress);
    visit("levelNo", d.levelNo);
    visit("levelNoText", d.levelNoText);
    visit("Turret_1_level", d.Turret_1_level);
    visit("Turret_2_level", d.Turret_2_level);
    visit("Turret_3_level", d.Turret_3_level);
    visit("Turret_4_level", d.Turret_4_level);
    visit("AirShipSetted", d.AirShipSetted);
    visit("SavedBunkers", d.SavedBunkers);
    visit("SavedBunkerTurrets", d.SavedBunkerTurrets);
    visit("healthIncrease", d.healthIncrease);
    visit("AirShipSpeed", d.AirShipSpeed);
    visit("_sliderValue", d._sliderValue);
    visit("BombLevel", d.BombLevel);
    visit("SpeedLevel", d.SpeedLevel);
    visit("mafia_1_damage", d.mafia_1_damage);
    visit("mafia_2_damage", d.mafia_2_damage);
    visit("mafia_3_damage", d.mafia_3_damage);
    visit("mafia_4_damage", d.mafia_4_damage);
    visit("turret_5_damage", d.turret_5_damage);
    visit("fillableImage", d.fillableImage);
    visit("totalSeconds", d.totalSeconds);
    visit("currency", d.currency);
    visit("AirShipOwned", d.AirShipOwned);
}

// --- Comparing ----------------------------------------------------------------------------------------
// True when both records hold the same values, floats compared by their bit patterns (so -0 differs
// from 0 and NaN equals a NaN of the same pattern): what a save must give back after a round trip.
bool SameBits(const PlayerSaveData& a, const PlayerSaveData& b);
bool SameBits(const SaveData& a, const SaveData& b);

// --- Values the game can play with ----------------------------------------------------------------------
// The airship's speed is a number above 0 and at most this (it starts at 4 and every upgrade
// multiplies it by a little more than 1): faster, a frame's move leaves the ground the ship flies over.
inline constexpr float kFastestAirShipSpeed = 1000;
// Slower than this the airship does not get across a level in any time a player waits.
inline constexpr float kSlowestAirShipSpeed = 0.1f;
// Every whole number the game adds to or multiplies has a ceiling far below the 32-bit limit, so no
// sum or product on it can overflow: a win past the last level stays on it, a level's reward is at most
// a few million, the play time stops at about 31 years.
inline constexpr int32_t kLastLevelNo = 100'000;
inline constexpr int32_t kHighestUpgradeLevel = 200; // a unit card, the bomb, the speed
inline constexpr int32_t kMostPlaySeconds = 1'000'000'000;
// Cash is kept as a float: below 2^24 it holds every whole coin exactly, so the balance stays within
// this either way (a spending past the balance may leave it below nothing), and gains past it are capped.
inline constexpr float kMostCash = 10'000'000;

// Empty when every value of the record is one the game can play with; otherwise the first field
// that is not ("playerSaveData/AirShipSpeed: NaN is not ...").
std::optional<std::string> CheckSaveValues(const SaveData& data);
