/*
 * Answers each finger query by asking the current world's input system again, so neither the
 * service nor the finger list is held between calls. Without a world or an input system the
 * answers are zero fingers, phase None or an empty touch. Enabling and disabling the component
 * switch touch support in that same service.
 */
#include "game/input/InputManager.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

using engine::input::InputSystem;
using engine::input::Touch;
using engine::input::TouchPhase;

engine::Ref<InputManager> InputManager::instance;

namespace {
InputSystem* Input() {
    return engine::World::HasCurrent() ? InputSystem::Of(engine::World::Current()) : nullptr;
}
} // namespace

void InputManager::OnCreate() {
    instance = this;
}

void InputManager::OnEnable() {
    if (InputSystem* input = Input()) input->EnableTouch();
}

void InputManager::OnDisable() {
    if (InputSystem* input = Input()) input->DisableTouch();
}

int InputManager::GetFingersCount() {
    InputSystem* input = Input();
    return input ? static_cast<int>(input->activeFingers().size()) : 0;
}

TouchPhase InputManager::GetFingerPhase(int fingerIndex, bool isIgnoringUI) {
    if (!isIgnoringUI) {
        // Without an interface service nothing on the screen can be under the finger.
        auto* ui = engine::World::HasCurrent() ? engine::ui::UiSystem::Of(engine::World::Current()) : nullptr;
        // The interface test takes no finger index and comes before the index check, so its answer
        // applies to whichever finger was asked about.
        if (ui && ui->IsPointerOverGameObject()) return TouchPhase::None;
    }
    InputSystem* input = Input();
    if (!input) return TouchPhase::None;
    const auto& fingers = input->activeFingers();
    // With two fingers down, 0 and 1 pass while -1 and 2 give None. The sign is tested before the
    // cast to size_t, which would turn -1 into a huge index.
    if (fingerIndex < 0 || fingerIndex >= static_cast<int>(fingers.size())) return TouchPhase::None;
    return fingers[static_cast<size_t>(fingerIndex)].currentTouch.phase;
}

Touch InputManager::GetActiveFingerCurrentTouchProperty(int fingerIndex) {
    InputSystem* input = Input();
    if (!input) return Touch{};
    const auto& fingers = input->activeFingers();
    if (fingerIndex < 0 || fingerIndex >= static_cast<int>(fingers.size())) return Touch{};
    return fingers[static_cast<size_t>(fingerIndex)].currentTouch;
}

SKY_REGISTER_COMPONENT(InputManager) {}
