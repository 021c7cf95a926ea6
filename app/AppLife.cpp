#include "app/AppLife.h"

#include "engine/audio/Mixer.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/save/SaveManager.h"
#include "game/screens/PauseMenu.h"
#include "game/state/GameManager.h"

bool AppLife::Report(Reason reason, bool holds) {
    bool was = away();
    auto bit = static_cast<uint8_t>(reason);
    reasons_ = holds ? static_cast<uint8_t>(reasons_ | bit) : static_cast<uint8_t>(reasons_ & ~bit);
    return was != away();
}

bool AppLife::Shown() {
    bool was = away();
    reasons_ &= static_cast<uint8_t>(
        ~(static_cast<uint8_t>(Reason::Hidden) | static_cast<uint8_t>(Reason::Unfocused)));
    return was != away();
}

void SendAway(engine::World& world, engine::input::InputSystem* input, bool away) {
    if (away && input) input->FocusLost();
    GameManager* game = GameManager::instance.Get();
    // Silent while away; back, the player's sound switches hold again (they act on the mixer's buses).
    engine::Mixer::Current().Mute(away);
    // A battle being fought is paused behind the pause menu, and stays paused there when the player
    // comes back: they resume it themselves. Anywhere else time simply stops while away.
    bool battlePaused = away ? PauseMenu::PauseBattle() : PauseMenu::IsPaused();
    if (game && !battlePaused) {
        if (away)
            game->PauseFunction();
        else
            game->ResumeFunction();
    }
    // Only a save that was read is written back: before that the file is the truth.
    if (SaveManager* save = SaveManager::instance.Get(); away && save && save->hasLoaded) save->Save();
    world.SendAppPause(away);
}
