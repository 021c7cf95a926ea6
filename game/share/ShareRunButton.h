#pragma once
// The end panels' run button. After a battle the player fought it hands the run on: SHARE RUN writes
// it as a file into the data folder's runs/ (the desktop; `skyraid --watch FILE` plays it) or gives
// the page a link with the run in its fragment (a browser). After a run watched to its end it says
// BEAT IT and flies the same layout with the player at the stick. With no run to hand on it is
// not shown.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class ShareRunButton : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> button; // shown only when it has something to do
    engine::Ref<engine::ui::Text> label;    // SHARE RUN, BEAT IT
    engine::Ref<engine::ui::Text> note;     // where the run went, or why it did not

    // --- Actions ----------------------------------------------------------------------------------
    void Press();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show();
    void Share();
    bool shared_ = false;
};

// Where the desktop writes a run: runs/level-3-stage-2-20270104-101530.run in `folder` (a number
// added when that name is taken). Empty with `error` set when it cannot.
std::string WriteKeptRun(const std::string& folder, std::string& error);
