#pragma once
// The floating on-screen stick of the joystick control scheme: it comes to rest under the spot a
// finger first touches, its knob follows the finger within `movementRange`, and it sends the knob's
// offset, scaled into the unit circle, to the virtual stick control the airship's "Move" reads.
// Released, or put away while held (the end panels hide the battle's interface), it sends (0, 0)
// at once and its ring disappears until the next touch.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/VariablesExtensions.h"

class OnScreenStickCustom : public engine::Component, public engine::ui::IPointerHandler {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    std::string stickControlPath = "<Gamepad>/leftStick";
    engine::Ref<engine::ui::RectTransform> handle;
    float movementRange = 200;
    engine::Ref<engine::ui::RectTransform> joystickBackgroundRect;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::vec3 _handleStartPos{0, 0, 0};

    // --- Pointer events on the stick's rectangle --------------------------------------------------
    void OnPointerDown(const engine::ui::PointerEvent& eventData) override { Drag(&eventData); }
    void OnDrag(const engine::ui::PointerEvent& eventData) override { Drag(&eventData); }
    void OnPointerUp(const engine::ui::PointerEvent& eventData) override { ResetStick(); }
    // No event data resets the stick.
    void Drag(const engine::ui::PointerEvent* eventData);
    void ResetStick();
    // A run being watched: the ring shows where it rests and the knob where the run's thumb held
    // it (`value` in the unit circle). Nothing is sent: the run gives the airship its own stick.
    void ShowHeld(engine::vec2 value);

    // In the joystick scheme the stick shows at its full size; in the others, or with no airship,
    // it keeps the scale it was authored with.
    void OnStart() override;
    void OnDisable() override { ResetStick(); }

private:
    void SendValueToControl(engine::vec2 value);
};
