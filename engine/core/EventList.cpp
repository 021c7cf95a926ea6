#include "engine/core/EventList.h"

namespace engine {

void EventList::Invoke(GameObject* arg) const {
    // Copies: a call may edit this list (a button action rebinding its own button).
    auto calls_ = calls;
    auto listeners = listeners_;
    for (const EventCall& call : calls_) {
        GameObject* target = call.target.Get();
        if (!target || !call.action) continue;
        ActionArg value = call.passInvokeArg ? ActionArg(arg) : call.arg;
        if (!call.type) {
            if (call.action->name == "SetActive")
                target->SetActive(std::holds_alternative<bool>(value) && std::get<bool>(value));
            continue;
        }
        if (Component* c = call.type->find(*target)) call.action->invoke(*c, value);
    }
    for (auto& l : listeners) l(arg);
}

} // namespace engine
