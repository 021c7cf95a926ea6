#include "game/input/OnScreenStickCustom.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/airship/PlayerController.h"
#include "game/input/InputManager.h"
#include "game/state/GameManager.h"

using engine::vec2;
using engine::vec3;
using engine::input::TouchPhase;

void OnScreenStickCustom::OnStart() {
    gameObject().SetActive(true);
    _rectTransform = GetComponent<engine::ui::RectTransform>();
    if (handle) _handleStartPos = vec3(handle->anchoredPosition, 0);
    PlayerController* airship = PlayerController::instance.Get();
    if (airship && airship->controlType == VariablesExtensions::ControlType::Joystick)
        transform().SetLocalScale(vec3(1, 1, 1));
}

void OnScreenStickCustom::Drag(const engine::ui::PointerEvent* eventData) {
    if (!eventData) {
        ResetStick();
        return;
    }
    InputManager* input = InputManager::instance.Get();
    bool inputEnabled = GameManager::instance && GameManager::instance->gameInputEnabled;
    // With game input off or a second finger down only this repositioning is skipped; the knob
    // below still follows the event.
    if (inputEnabled && input && input->GetFingersCount() == 1) {
        if (joystickBackgroundRect) joystickBackgroundRect->transform().SetLocalScale(vec3(1, 1, 1));
        // Passing true skips the interface test, which could otherwise answer None because the
        // finger is on the stick itself.
        TouchPhase phase = input->GetFingerPhase(0, true);
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved) {
            // The stick sits under the spot the finger first touched, not where it is now.
            vec2 start = input->GetActiveFingerCurrentTouchProperty(0).startScreenPosition;
            for (engine::ui::RectTransform* rect : {joystickBackgroundRect.Get(), _rectTransform.Get()}) {
                if (!rect) continue;
                engine::ui::Canvas* canvas = engine::ui::CanvasOf(*rect);
                rect->SetCanvasPosition(canvas ? canvas->ScreenToCanvas(start) : start);
            }
        }
    }
    if (!_rectTransform) return;
    vec2 local;
    // Converted after the move above, so the point is relative to the stick's new place.
    if (!engine::ui::ScreenPointToLocalPointInRectangle(*_rectTransform, eventData->position, local)) return;
    vec2 delta = local - vec2(_handleStartPos);
    // Comparing squares avoids a root. With a range of 200, an offset of (300, 400) is 500 long
    // and becomes (120, 160), which is sent as (0.6, 0.8).
    if (glm::dot(delta, delta) > movementRange * movementRange) delta = glm::normalize(delta) * movementRange;
    if (handle) handle->anchoredPosition = vec2(_handleStartPos) + delta;
    // A range of zero sends no movement instead of dividing by zero.
    SendValueToControl(movementRange > 0 ? delta / movementRange : vec2(0, 0));
}

void OnScreenStickCustom::ResetStick() {
    if (_rectTransform) _rectTransform->anchoredPosition = vec2(0, 256);
    if (handle) handle->anchoredPosition = vec2(_handleStartPos);
    // Without this the control would be left with the last offset that Drag sent.
    SendValueToControl(vec2(0, 0));
    // The ring is hidden by scale alone, so its object stays active; Drag brings it back by
    // setting the scale to 1.
    if (joystickBackgroundRect) joystickBackgroundRect->transform().SetLocalScale(vec3(0, 0, 0));
}

void OnScreenStickCustom::ShowHeld(vec2 value) {
    if (!isActiveAndEnabled()) return;
    const bool held = value.x != 0 || value.y != 0;
    if (joystickBackgroundRect)
        joystickBackgroundRect->transform().SetLocalScale(held ? vec3(1, 1, 1) : vec3(0, 0, 0));
    if (handle) handle->anchoredPosition = vec2(_handleStartPos) + value * movementRange;
}

void OnScreenStickCustom::SendValueToControl(vec2 value) {
    // The stick's own world: it may be put away between frames too.
    if (auto* input = engine::input::InputSystem::Of(gameObject().world()))
        input->controls().SendValue(stickControlPath, value);
}

SKY_REGISTER_COMPONENT(OnScreenStickCustom) {
    r.Field("stickControlPath", &OnScreenStickCustom::stickControlPath);
    r.Field("handle", &OnScreenStickCustom::handle);
    r.Field("movementRange", &OnScreenStickCustom::movementRange);
    r.Field("joystickBackgroundRect", &OnScreenStickCustom::joystickBackgroundRect);
}
