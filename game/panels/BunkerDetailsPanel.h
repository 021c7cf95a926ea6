#pragma once
// The details panel of one bunker: what it is, its health and its garrison.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class BunkerController;

class BunkerDetailsPanel : public engine::Component {
public:
    static engine::Ref<BunkerDetailsPanel> instance;
    engine::Ref<BunkerController> currentBunker;
    engine::Ref<engine::GameObject> collection; // the panel's content
    engine::Ref<engine::ui::Text> healthText;   // "Health 640 / 800"
    engine::Ref<engine::ui::Text> garrisonText; // "Garrison 3"

    void OpenPanel(BunkerController* _currentBunker);
    void ClosePanel();
    void RefreshPanel(); // closes and opens again, with the bunker's figures as they stand

    void OnCreate() override;
};
