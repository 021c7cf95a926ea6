#pragma once
// Authored calls on the pointer events of an interface element: put beside whatever else handles
// the element's pointer (a stick, a slider), so a press or a drag on it can also tell someone else.
// Each list is called with the element's own object.

#include "engine/core/EventList.h"
#include "engine/ui/Widgets.h"

namespace engine::ui {

class PointerEvents : public Component, public IPointerHandler {
public:
    EventList onPointerDown;
    EventList onDrag;
    EventList onPointerUp;

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(&gameObject()); }
    void OnDrag(const PointerEvent&) override { onDrag.Invoke(&gameObject()); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(&gameObject()); }
};

} // namespace engine::ui
