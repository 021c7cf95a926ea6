#pragma once
// Counts the player's total play time, in whole seconds of game time, into the save record, and in
// testing mode shows the session time and the total on a canvas of its own. Survives scene reloads
// (a later copy destroys itself) and starts the first time the save file has been loaded.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class SaveManager;

class PlayTimeCounter : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<PlayTimeCounter> instance;
    float startTime = 0; // game time at which counting started
    bool isTesting = false;
    float runTime = 0;
    float inMenutes = 0;
    float Seconde = 0;
    std::string SecondesString;
    engine::Ref<engine::ui::Text> Sesstion;    // "mm:ss" since counting started
    engine::Ref<engine::ui::Text> AllPlayTime; // "TPT: " and the total in minutes
    engine::Ref<SaveManager> saveManager;
    engine::Ref<engine::ui::Canvas> _canvas;
    bool hasStarted = false;

    // --- Operations -------------------------------------------------------------------------------
    // Called by the save manager after every load; only the first call starts the count.
    void Starter();
    float GetRunTime() const;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Routine EverySecond();
};
