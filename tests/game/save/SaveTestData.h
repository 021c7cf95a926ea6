#pragma once
// The records the golden files in data/ were written from, and a way to read those files.

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "game/save/SaveData.h"

namespace testdata {

inline std::string ReadDataFile(const std::string& name) {
    std::ifstream in(std::string(SKYRAID_SAVE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline SaveData DefaultRecord() {
    SaveData data;
    data.saveName = "PlayerSave";
    data.playerSaveData.emplace();
    return data;
}

// Every field away from its default, with the number forms that are easy to get wrong.
inline SaveData EveryFieldRecord() {
    SaveData data;
    data.saveName = "Zo\xC3\xAB & Max <best> \"run\" 'two'";
    PlayerSaveData& p = data.playerSaveData.emplace();
    p.isSoundOn = true;
    p.isHapticOn = true;
    p.FTUE_Completed = true;
    p.LevelInProgress = true;
    p.levelNo = 42;
    p.levelNoText = -7;
    p.Turret_1_level = INT32_MAX;
    p.Turret_2_level = INT32_MIN;
    p.Turret_3_level = 3;
    p.Turret_4_level = 0;
    p.AirShipSetted = 2;
    p.SavedBunkers = {3, -1, 12}; // as an older build left them
    p.SavedBunkerTurrets = {0};
    p.healthIncrease = std::numeric_limits<float>::max();
    p.AirShipSpeed = 2e7f;
    p._sliderValue = 1e-5f;
    p.BombLevel = -3;
    p.SpeedLevel = 9;
    p.mafia_1_damage = 0.0001f;
    p.mafia_2_damage = std::numeric_limits<float>::infinity();
    p.mafia_3_damage = -std::numeric_limits<float>::infinity();
    p.mafia_4_damage = std::numeric_limits<float>::quiet_NaN();
    p.turret_5_damage = -0.0f;
    p.fillableImage = 1.0f / 3.0f;
    p.totalSeconds = 123456789;
    p.currency = 16777216.0f;
    return data;
}

inline SaveData NoPlayerRecord() {
    SaveData data;
    data.saveName = "PlayerSave";
    return data;
}

} // namespace testdata
