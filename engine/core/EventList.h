#pragma once
// An authored list of calls (a button's click, a path point's events, a tutorial step's updates),
// plus listeners added by code. Each authored call names a target object, a component type on it
// and one of that type's registered actions, with a fixed argument or the one passed to Invoke.

#include <functional>
#include <memory>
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

    void AddListener(std::function<void(GameObject*)> listener);
    void RemoveAllListeners();
    bool empty() const { return calls.empty() && (!listeners_ || listeners_->empty()); }
    // Calls whose target is gone are skipped.
    void Invoke(GameObject* arg = nullptr) const;

private:
    using Listeners = std::vector<std::function<void(GameObject*)>>;
    // Shared, never edited while shared: an Invoke holds the list it started with (so a listener may
    // add or remove listeners), and a copied EventList shares it until either side edits its own.
    std::shared_ptr<Listeners> listeners_;
    Listeners& OwnListeners();
};

} // namespace engine
