#pragma once
// The start screen over the battlefield: the game's name, the level about to be played and the Play
// button. Play hides it, shows the battle's own panels and asks the save manager to bring the level
// in (layout and theme, then the front line, the bomb loader and the airship).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class StartScreen : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    static engine::Ref<StartScreen> instance;
    engine::Ref<engine::ui::Text> levelText;                   // "Level 3" once the save is loaded
    std::vector<engine::Ref<engine::GameObject>> battlePanels; // shown by Play
    std::vector<engine::Ref<engine::GameObject>> hiddenOnPlay; // the backdrop behind the title
    // The switches' pictures of this scene (on, off). The game manager outlives the scene, so after a
    // restart its own lists name the pictures of a scene that is gone: the start screen hands it
    // these and shows the switches as they stand.
    std::vector<engine::Ref<engine::GameObject>> soundToggles;
    std::vector<engine::Ref<engine::GameObject>> hapticsToggles;
    // Asks the save manager to load before the first frame. The airship asks for it itself; a
    // scene without one (the start screen alone, tools) sets this.
    bool loadSave = false;

    // --- Actions ----------------------------------------------------------------------------------
    void Play();
    // The switch buttons reach the game manager that lives on, not the copy this scene brought.
    void SoundButton();
    void HapticButton();
    bool isShown() const;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine ShowLevel();
    engine::RoutineHandle showLevel_;
};
