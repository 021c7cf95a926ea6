#pragma once
// Calls from the game state into parts of the game that are built on top of it. Each of those parts
// sets its hook when its manager is created; a hook that is not set skips its step, as a missing
// optional reference does.

#include <functional>

namespace engine {
class Transform;
}

struct GameHooks {
    // --- The airship (PlayerController) -----------------------------------------------------------
    // Starts the airship's `won` routine, as if the level had been won (testing key W).
    static std::function<void()> startWonRoutine;
    // The airship's transform, followed by the level bar of MainCanvasGroupLevel; nullptr when gone.
    static std::function<engine::Transform*()> airship;
    // The near and far ends (world z) of the battlefield the airship is kept over; false until known.
    static std::function<bool(float& nearZ, float& farZ)> battlefieldDepth;

    // --- Entering a level from the stage selector (LevelsController::StarterMachines) -------------
    // Every bunker of the roster re-evaluates its unlockability (BunkersManager, CheckUnlockability).
    static std::function<void()> checkBunkersUnlockability;
    // The deck refreshes which upgrades are affordable (PlayingPanelController.CheckPricables).
    static std::function<void()> checkPricables;
    // The stage progress line is set up again (PrgoressLineController.IntilizeAll).
    static std::function<void()> intilizeAllProgressLines;
};
