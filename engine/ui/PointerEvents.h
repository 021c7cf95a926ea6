#pragma once
// Authored calls on the pointer events of an interface element: put beside whatever else handles
// the element's pointer (a stick, a slider), so a press or a drag on it can also tell someone else.
// Each list is called with the element's own object.

#include "engine/core/EventList.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

class PointerEvents : public Component, public IPointerHandler {
public:
    enum class Kind { Down, Drag, Up };
    EventList onPointerDown;
    EventList onDrag;
    EventList onPointerUp;

    void OnPointerDown(const PointerEvent&) override { Call(Kind::Down); }
    void OnDrag(const PointerEvent&) override { Call(Kind::Drag); }
    void OnPointerUp(const PointerEvent&) override { Call(Kind::Up); }
    // The list of `kind` called, its listeners told first (nothing when the list is empty).
    void Call(Kind kind);
    EventList& List(Kind kind);
};

// Told of every call of a PointerEvents list with something in it, before it is made: whoever keeps
// what the player's hands did. A listener adds itself and takes itself out before it goes.
class PointerEventsListener {
public:
    virtual ~PointerEventsListener() = default;
    virtual void OnPointerEventsCalled(const PointerEvents& events, PointerEvents::Kind kind) = 0;
};
void AddPointerEventsListener(PointerEventsListener* listener); // once, however often added
void RemovePointerEventsListener(PointerEventsListener* listener);

} // namespace engine::ui
