/*
 * Holds the last value sent to each control path and answers an action by polling its bindings at
 * the moment of the call. Keyboard paths are computed from the current world's keys, and other
 * paths are looked up in the Controls of that world's input service. Nothing is cached in the
 * action, so two reads can differ if a value is sent between them.
 */
#include "engine/input/Controls.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine::input {

void Controls::SendValue(std::string_view path, vec2 value) {
    // A value stays until the next send or Reset, so a control that is let go has to send (0, 0).
    auto it = values_.find(path);
    if (it == values_.end())
        values_.emplace(std::string(path), value);
    else
        it->second = value;
}

vec2 Controls::ReadVec2(std::string_view path) const {
    auto it = values_.find(path);
    return it == values_.end() ? vec2(0, 0) : it->second;
}

vec2 ReadKeyboardVec2(const Keyboard& keys, std::string_view path) {
    Key up, down, left, right;
    if (path == "<Keyboard>/wasd")
        up = Key::W, down = Key::S, left = Key::A, right = Key::D;
    else if (path == "<Keyboard>/arrows")
        up = Key::Up, down = Key::Down, left = Key::Left, right = Key::Right;
    else
        return {0, 0};
    // Opposite keys held together cancel to 0 on their axis.
    vec2 v{(keys.GetKey(right) ? 1.0f : 0.0f) - (keys.GetKey(left) ? 1.0f : 0.0f),
           (keys.GetKey(up) ? 1.0f : 0.0f) - (keys.GetKey(down) ? 1.0f : 0.0f)};
    // Diagonals are as fast as straight lines, as with a stick at full deflection.
    float length = glm::length(v);
    // W and D give (1, 1) of length 1.41, scaled to about (0.71, 0.71). No keys give length 0,
    // which is never divided by.
    return length > 1 ? v / length : v;
}

vec2 InputAction::ReadVec2() const {
    if (!desc_ || !World::HasCurrent()) return {0, 0};
    World& world = World::Current();
    InputSystem* input = InputSystem::Of(world);
    vec2 best{0, 0};
    float bestLength = 0;
    for (const std::string& path : desc_->bindings) {
        // Keyboard bindings work even in a world without an input service, while other paths then
        // read (0, 0).
        vec2 v = path.starts_with("<Keyboard>/") ? ReadKeyboardVec2(world.keyboard(), path)
                 : input                         ? input->controls().ReadVec2(path)
                                                 : vec2(0, 0);
        // Squared lengths are enough to compare. A tie keeps the earlier binding, because only a
        // strictly greater length replaces it.
        float length = glm::dot(v, v);
        if (length > bestLength) best = v, bestLength = length;
    }
    return best;
}

InputAction PlayerInput::FindAction(std::string_view name) const {
    // Taken by reference because the returned action keeps this address. Of two actions with the
    // same name, the first is found.
    for (const InputActionBinding& a : actions)
        if (a.name == name) return InputAction(&a);
    return InputAction();
}

SKY_REGISTER_RECORD(InputActionBinding) {
    r.Field("name", &InputActionBinding::name);
    r.Field("bindings", &InputActionBinding::bindings);
}
SKY_REGISTER_COMPONENT(PlayerInput) {
    r.Field("actions", &PlayerInput::actions);
}

} // namespace engine::input
