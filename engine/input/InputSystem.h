#pragma once
// The input service of one world: platform events in, fingers, keys and control values out.
//
// The window layer (or a test) reports events at any time between frames; they are applied in the
// input phase of the next frame, so a key pressed between frames is "down" during exactly one frame
// and a finger's phases advance once per frame. The finger list is what the game's finger queries
// read (empty while the touch layer is disabled); the interface reads the same fingers as pointers,
// whether or not the game's touch layer is enabled.
//
//     engine::input::InputSystem input(world);   // registers itself for the input phase
//     input.TouchDown(0, {360, 200});             // or MouseButton(true, pos) on a desktop
//     world.RunFrame(1.0f / 60);

#include <vector>

#include "engine/core/Keyboard.h"
#include "engine/core/World.h"
#include "engine/input/Controls.h"
#include "engine/input/Touch.h"

namespace engine::input {

class InputSystem : public FrameSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    // The input service of that world, or nullptr when it has none.
    static InputSystem* Of(const World& world);

    // --- Platform events --------------------------------------------------------------------------
    void TouchDown(int32_t id, vec2 position) { tracker_.TouchDown(id, position); }
    void TouchMove(int32_t id, vec2 position) { tracker_.TouchMove(id, position); }
    void TouchUp(int32_t id, vec2 position) { tracker_.TouchUp(id, position); }
    void TouchCancel(int32_t id) { tracker_.TouchCancel(id); }
    void MouseButton(bool down, vec2 position) { tracker_.MouseButton(down, position); }
    void MouseMove(vec2 position) { tracker_.MouseMove(position); }
    void KeyDown(Key key) { keys_.push_back({key, true}); }
    void KeyUp(Key key) { keys_.push_back({key, false}); }
    void FocusLost(); // every finger and held key let go

    // --- Touch layer ------------------------------------------------------------------------------
    void EnableTouch() { touchEnabled_ = true; }
    void DisableTouch() { touchEnabled_ = false; }
    bool touchEnabled() const { return touchEnabled_; }
    // The active fingers in their own order; empty while the touch layer is disabled.
    const std::vector<Finger>& activeFingers() const;
    // Every finger this frame, for the interface's pointers.
    const std::vector<Finger>& pointers() const { return tracker_.fingers(); }
    vec2 mousePosition() const { return tracker_.mousePosition(); }

    // --- Controls ---------------------------------------------------------------------------------
    Controls& controls() { return controls_; }

    void RunPhase(FramePhase phase, World& world) override;

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    World& world_;
    TouchTracker tracker_;
    Controls controls_;
    std::vector<KeyEvent> keys_;
    bool touchEnabled_ = false;
};

} // namespace engine::input
