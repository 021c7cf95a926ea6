#pragma once
// The finger-tracking touch layer: the fingers on the screen, each with the phase of its current
// touch, where it is and where it first came down.
//
// The window layer (or a headless test) reports raw events at any time; once per frame, at the
// input phase, Advance() turns what happened since the last frame into phases: Began the frame a
// finger went down, Moved or Stationary after, Ended (or Canceled) the frame it lifted, and gone
// the frame after. A tap that comes down and lifts between two frames still shows Began, then Ended.
// The mouse acts as finger 0 while no real finger is on the screen. Positions are window pixels,
// origin bottom-left.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::input {

// --- Records --------------------------------------------------------------------------------------
enum class TouchPhase : int32_t { None, Began, Moved, Ended, Canceled, Stationary };

struct Touch {
    int32_t touchId = 0;
    TouchPhase phase = TouchPhase::None;
    vec2 screenPosition{0, 0};
    vec2 startScreenPosition{0, 0}; // where this touch came down
    vec2 delta{0, 0};               // movement since the last frame
    bool isInProgress() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
};

struct Finger {
    int32_t id = 0;
    bool fromMouse = false;
    Touch currentTouch;
};

// --- Tracker --------------------------------------------------------------------------------------
class TouchTracker {
public:
    static constexpr int32_t kMouseFinger = 0;

    // --- Raw events (window layer, tests) ---------------------------------------------------------
    void TouchDown(int32_t id, vec2 position);
    void TouchMove(int32_t id, vec2 position);
    void TouchUp(int32_t id, vec2 position);
    void TouchCancel(int32_t id);
    void MouseButton(bool down, vec2 position); // the primary button
    void MouseMove(vec2 position);
    vec2 mousePosition() const { return mouse_; }

    // --- Frame ------------------------------------------------------------------------------------
    void Advance();   // once per frame; see the header comment
    void CancelAll(); // every finger on the screen cancelled (focus lost)
    void Clear();     // every finger forgotten at once

    // --- Queries ----------------------------------------------------------------------------------
    // Every tracked finger in the order it came down, the frame's Ended/Canceled ones included.
    const std::vector<Finger>& fingers() const { return reported_; }
    const Finger* FindFinger(int32_t id) const;

private:
    struct Tracked {
        Finger finger;
        vec2 latest{0, 0};
        bool reported = false; // has shown Began
        bool lifted = false;
        bool canceled = false;
    };
    Tracked* FindLive(int32_t id);
    bool RealFingerDown() const;

    std::vector<Tracked> tracked_;
    std::vector<Finger> reported_;
    vec2 mouse_{0, 0};
    bool mouseDown_ = false;
};

} // namespace engine::input
