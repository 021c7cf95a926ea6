#pragma once
// The start panel: the first thing the player sees, from which the map and the shop open.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StartPanel : public engine::Component {
public:
    static engine::Ref<StartPanel> instance;
    engine::Ref<engine::GameObject> collection; // the panel's root

    void OpenStartPanel();
    void CloseStartPanel();

    void OnCreate() override { instance = this; }
};
