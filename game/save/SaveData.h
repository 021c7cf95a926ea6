#pragma once
// The player's persistent record, as it is written to the save file, field by field in this order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayerSaveData {
    bool isSoundOn = false;
    bool isHapticOn = false;
    bool FTUE_Completed = false;
    bool LevelInProgress = false;
    int32_t levelNo = 1;
    int32_t levelNoText = 1;
    int32_t Turret_1_level = 1;
    int32_t Turret_2_level = 1;
    int32_t Turret_3_level = 1;
    int32_t Turret_4_level = 1;
    int32_t AirShipSetted = 0;
    std::vector<int32_t> SavedBunkers;
    std::vector<int32_t> SavedBunkerTurrets;
    float healthIncrease = 0;
    float AirShipSpeed = 4;
    float _sliderValue = 0;
    int32_t BombLevel = 1;
    int32_t SpeedLevel = 1;
    float mafia_1_damage = 25.3125f;
    float mafia_2_damage = 7;
    float mafia_3_damage = 22.5f;
    float mafia_4_damage = 300;
    float turret_5_damage = 25.3125f;
    float fillableImage = 0;
    int32_t totalSeconds = 0;
    float currency = 0;
};

struct SaveData {
    std::optional<std::string> saveName;  // absent: its element is left out of the file
    std::optional<PlayerSaveData> playerSaveData;
};
