#pragma once
// A panel shown before play (what is new); closing it may start the level.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UpdatePanel : public engine::Component {
public:
    static engine::Ref<UpdatePanel> instance;
    engine::Ref<engine::GameObject> panel;

    void OpenPanel();
    void ClosePanel(bool turnoff); // true: play starts

    void OnCreate() override { instance = this; }
};
