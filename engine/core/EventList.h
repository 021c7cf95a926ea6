#pragma once
// An authored list of calls (a button's click, a path point's events, a tutorial step's updates),
// plus listeners added by code. Each authored call names a target object, a component type on it
// and one of that type's registered actions, with a fixed argument or the one passed to Invoke.

#include <functional>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine {

struct EventCall {
    Ref<GameObject> target;
    const ComponentType* type = nullptr; // nullptr: an action of the object itself ("SetActive")
    const ActionDesc* action = nullptr;
    ActionArg arg;
    bool passInvokeArg = false; // use the object given to Invoke instead of `arg`
};

class EventList {
public:
    std::vector<EventCall> calls;

    void AddListener(std::function<void(GameObject*)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return calls.empty() && listeners_.empty(); }
    // Calls whose target is gone are skipped.
    void Invoke(GameObject* arg = nullptr) const;

private:
    std::vector<std::function<void(GameObject*)>> listeners_;
};

} // namespace engine
