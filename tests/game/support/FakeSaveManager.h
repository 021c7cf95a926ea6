#pragma once
// A stand-in for the save manager in game-state tests: it writes no file, it records what it was
// asked and what the game state was at that moment, and it applies the manager's one rule the game
// state depends on: nothing is written while saving is disabled or the loss flag is set.

#include <functional>
#include <string>
#include <vector>

#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

struct SaveCall {
    bool written = false; // the real manager would have written the file
    GameManager::PlayingState state = GameManager::PlayingState::Idle;
    int32_t levelNo = 0;
    float currency = 0;
    bool hasLost = false;
};

struct FakeSaveLog {
    std::vector<SaveCall> saves;
    int asynchronousSaves = 0;
    int deletes = 0;
    int loads = 0;
    std::function<void(const std::string&)> timeline; // "save", "asyncSave", "delete", "load"

    static FakeSaveLog& Get();
    void Reset() { *this = FakeSaveLog(); }
    int written() const;
};
