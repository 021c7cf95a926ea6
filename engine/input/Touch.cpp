/*
 * Raw events only leave marks on the tracked entries: a latest position, a lift, a cancel. Advance
 * turns those marks into phases and rebuilds the reported list, which is what queries read, so an
 * event shows only after the next Advance. A lifted finger stays tracked until its end has been
 * reported for one frame.
 */
#include "engine/input/Touch.h"

#include <algorithm>

namespace engine::input {

TouchTracker::Tracked* TouchTracker::FindLive(int32_t id) {
    // Lifted entries are passed over, so an id reused before its old touch has gone gets an entry
    // of its own.
    for (Tracked& t : tracked_)
        if (t.finger.id == id && !t.finger.fromMouse && !t.lifted) return &t;
    return nullptr;
}

bool TouchTracker::RealFingerDown() const {
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [](const Tracked& t) { return !t.finger.fromMouse && !t.lifted; });
}

void TouchTracker::TouchDown(int32_t id, vec2 position) {
    // A real touch takes over from the mouse: the mouse's press is cancelled rather than clicked.
    for (Tracked& t : tracked_)
        if (t.finger.fromMouse && !t.lifted) t.lifted = t.canceled = true;
    // A second down for a finger already on the screen counts as a move and keeps its start
    // position.
    if (Tracked* live = FindLive(id)) {
        live->latest = position;
        return;
    }
    Tracked t;
    t.finger.id = id;
    t.finger.currentTouch.touchId = id;
    t.finger.currentTouch.startScreenPosition = position;
    t.finger.currentTouch.screenPosition = position;
    t.latest = position;
    tracked_.push_back(t);
}

void TouchTracker::TouchMove(int32_t id, vec2 position) {
    if (Tracked* live = FindLive(id)) live->latest = position;
}

void TouchTracker::TouchUp(int32_t id, vec2 position) {
    if (Tracked* live = FindLive(id)) {
        live->latest = position;
        live->lifted = true;
    }
}

void TouchTracker::TouchCancel(int32_t id) {
    if (Tracked* live = FindLive(id)) live->lifted = live->canceled = true;
}

void TouchTracker::MouseButton(bool down, vec2 position) {
    mouse_ = position;
    // Only a change of the button goes on, though the position above is stored either way.
    if (down == mouseDown_) return;
    mouseDown_ = down;
    auto live = std::find_if(tracked_.begin(), tracked_.end(),
                             [](const Tracked& t) { return t.finger.fromMouse && !t.lifted; });
    if (down) {
        // A press during a real touch makes no finger, yet mouseDown_ stays set. Lifting the touch
        // with the button still held therefore starts no mouse press.
        if (RealFingerDown() || live != tracked_.end()) return;
        Tracked t;
        t.finger.id = kMouseFinger;
        t.finger.fromMouse = true;
        t.finger.currentTouch.touchId = kMouseFinger;
        t.finger.currentTouch.startScreenPosition = position;
        t.finger.currentTouch.screenPosition = position;
        t.latest = position;
        tracked_.push_back(t);
    } else if (live != tracked_.end()) {
        live->latest = position;
        live->lifted = true;
    }
}

void TouchTracker::MouseMove(vec2 position) {
    mouse_ = position;
    for (Tracked& t : tracked_)
        if (t.finger.fromMouse && !t.lifted) t.latest = position;
}

void TouchTracker::Advance() {
    // Fingers that showed Ended or Canceled last frame are gone now.
    std::erase_if(tracked_, [](const Tracked& t) {
        TouchPhase p = t.finger.currentTouch.phase;
        // Requiring an end phase, not just a lift, keeps an entry until its Ended or Canceled has
        // been seen.
        return t.reported && (p == TouchPhase::Ended || p == TouchPhase::Canceled);
    });
    // Rebuilding the list invalidates pointers from FindFinger, so they hold for one frame at
    // most.
    reported_.clear();
    for (Tracked& t : tracked_) {
        Touch& touch = t.finger.currentTouch;
        // Must come before the position is overwritten. Moves from 100 to 130 and back to 120
        // within one frame give a delta of 20.
        touch.delta = t.latest - touch.screenPosition;
        touch.screenPosition = t.latest;
        // Tested before the lift, so a quick tap shows Began now and its end at the next Advance.
        // A finger down at 100 and moved to 110 by then begins at 110 with no delta, while its
        // start stays 100.
        if (!t.reported) {
            touch.phase = TouchPhase::Began;
            touch.delta = vec2(0, 0);
            t.reported = true;
        } else if (t.lifted) {
            touch.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else {
            touch.phase = touch.delta == vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        reported_.push_back(t.finger);
    }
}

void TouchTracker::CancelAll() {
    // Fingers already lifted keep their own ending, so a finished tap is not turned into a cancel.
    for (Tracked& t : tracked_)
        if (!t.lifted) t.lifted = t.canceled = true;
    // Without this the next press would look like a repeat and be ignored.
    mouseDown_ = false;
}

void TouchTracker::Clear() {
    // Unlike CancelAll, this shows no final phase: the fingers vanish from the queries at once.
    tracked_.clear();
    reported_.clear();
    mouseDown_ = false;
}

const Finger* TouchTracker::FindFinger(int32_t id) const {
    // The newest first: a cancelled mouse press and the real finger 0 that replaced it share an id.
    for (auto it = reported_.rbegin(); it != reported_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

} // namespace engine::input
