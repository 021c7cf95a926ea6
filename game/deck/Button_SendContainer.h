#pragma once
// The press area of a unit button: a finger going down on it asks the playing panel for the unit's
// floating icon, lifting it lets the icon go.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class UnitUpgradeBtn;

class Button_SendContainer : public engine::Component, public engine::ui::IPointerHandler {
public:
    engine::Ref<UnitUpgradeBtn> unitUpgradeBtn;

    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
};
