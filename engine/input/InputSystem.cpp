/*
 * Collects key events in a queue and hands pointer events to the tracker, then applies both when
 * the world runs its input phase. Construction registers the service with its world and in a
 * lookup list, and destruction undoes both, so the world must outlive it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

namespace engine::input {

namespace {
// Few worlds live at once (one in the game, one per test), so a short list does.
std::vector<std::pair<const World*, InputSystem*>>& Services() {
    static std::vector<std::pair<const World*, InputSystem*>> services;
    return services;
}
const std::vector<Finger> kNoFingers;
} // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    Services().emplace_back(&world, this);
    world.AddSystem(FramePhase::Input, this);
}

InputSystem::~InputSystem() {
    world_.RemoveSystem(this);
    std::erase_if(Services(), [this](const auto& s) { return s.second == this; });
}

InputSystem* InputSystem::Of(const World& world) {
    // Searched from the newest, so a second service for the same world hides the first until it is
    // destroyed.
    for (auto it = Services().rbegin(); it != Services().rend(); ++it)
        if (it->first == &world) return it->second;
    return nullptr;
}

void InputSystem::FocusLost() {
    tracker_.CancelAll();
    // Queued behind any earlier presses, so at the next input phase the releases have the last
    // word.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) keys_.push_back({static_cast<Key>(k), false});
}

const std::vector<Finger>& InputSystem::activeFingers() const {
    return touchEnabled_ ? tracker_.fingers() : kNoFingers;
}

void InputSystem::RunPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    // Replayed in arrival order, so a press and release between two frames both reach the
    // keyboard.
    for (const KeyEvent& e : keys_) e.down ? world.keyboard().Press(e.key) : world.keyboard().Release(e.key);
    keys_.clear();
    tracker_.Advance();
}

} // namespace engine::input
