#include "engine/ui/PointerEvents.h"

#include "engine/core/Reflect.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {
std::vector<PointerEventsListener*>& Listeners() {
    static std::vector<PointerEventsListener*> listeners;
    return listeners;
}
} // namespace

void AddPointerEventsListener(PointerEventsListener* listener) {
    auto& all = Listeners();
    if (listener && std::find(all.begin(), all.end(), listener) == all.end()) all.push_back(listener);
}

void RemovePointerEventsListener(PointerEventsListener* listener) {
    std::erase(Listeners(), listener);
}

EventList& PointerEvents::List(Kind kind) {
    return kind == Kind::Down ? onPointerDown : kind == Kind::Drag ? onDrag : onPointerUp;
}

void PointerEvents::Call(Kind kind) {
    EventList& list = List(kind);
    if (list.empty()) return;
    const auto& listeners = Listeners();
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->OnPointerEventsCalled(*this, kind);
    list.Invoke(&gameObject());
}

SKY_REGISTER_COMPONENT(PointerEvents) {
    r.Field("onPointerDown", &PointerEvents::onPointerDown);
    r.Field("onDrag", &PointerEvents::onDrag);
    r.Field("onPointerUp", &PointerEvents::onPointerUp);
}

} // namespace engine::ui
