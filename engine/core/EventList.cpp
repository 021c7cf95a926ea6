#include "engine/core/EventList.h"

#include "engine/core/internal/Scratch.h"

namespace engine {

EventList::Listeners& EventList::OwnListeners() {
    if (!listeners_)
        listeners_ = std::make_shared<Listeners>();
    else if (listeners_.use_count() > 1)
        listeners_ = std::make_shared<Listeners>(*listeners_);
    return *listeners_;
}

void EventList::AddListener(std::function<void(GameObject*)> listener) {
    OwnListeners().push_back(std::move(listener));
}

void EventList::RemoveAllListeners() {
    if (listeners_ && listeners_.use_count() > 1)
        listeners_.reset();
    else if (listeners_)
        listeners_->clear();
}

void EventList::Invoke(GameObject* arg) const {
    // A call may edit this list (a button action rebinding its own button): the calls are run from a
    // copy in a borrowed list, the listeners from the list as it stood (shared, so not copied).
    Scratch<EventCall> callsCopy;
    callsCopy->assign(calls.begin(), calls.end());
    const std::shared_ptr<Listeners> listeners = listeners_;
    for (const EventCall& call : *callsCopy) {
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
    if (listeners)
        for (const auto& l : *listeners) l(arg);
}

} // namespace engine
