#pragma once
// The base of every component: behaviour attached to a scene object.
//
// The engine calls the hooks below at fixed moments of the frame (see World::RunFrame):
//   OnCreate      once, when the object is first active (after its fields were set by the loader)
//   OnEnable      each time the component becomes live (enabled, on an active object)
//   OnDisable     each time it stops being live, and before it is destroyed
//   OnStart       once, before its first OnUpdate
//   OnFixedUpdate every physics step          OnUpdate   every frame
//   OnLateUpdate  late in every frame          OnDrawGui  each immediate-mode drawing pass
//   OnTriggerEnter / Stay / Exit               a collider meets a trigger volume (both sides)
//   OnParticleHit a particle of this object's emitter touched `other`
//   OnAppPause(paused), OnAppQuit, OnDestroy
// Per-frame hooks are opt-in: the engine only calls a hook a component type overrides, so hooks must
// be declared public in the component class. A disabled component or an inactive object gets none
// of the per-frame calls.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SmallList.h"
#include "engine/core/internal/ObjectPool.h"

namespace engine {

class Collider;
struct ComponentType;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookDrawGui = 1u << 3,
    kHookTrigger = 1u << 4,
    kHookParticleHit = 1u << 5,
    kHookAppPause = 1u << 6,
    kHookAppQuit = 1u << 7,
    kHookTriggerStay = 1u << 8, // OnTriggerStay itself: sent every step for every overlap, so opt-in alone
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    SKY_POOLED_STORAGE; // effects come and go all battle long: their memory is recycled

    // --- Identity ---------------------------------------------------------------------------------
    GameObject& gameObject() const {
        SKY_ASSERT(owner_, "a component used before it is on an object (it is not yet added or started)");
        return *owner_;
    }
    Transform& transform() const { return gameObject().transform(); }
    Life* LifeToken() const { return life_; }
    uint32_t hooks() const { return hooks_; }

    // --- Enabled state ----------------------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    // --- Lookups on the own object ----------------------------------------------------------------
    template <class T> T* GetComponent() const { return owner_->GetComponent<T>(); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T> T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

    // --- Timed routines ---------------------------------------------------------------------------
    // Fails (returns an empty handle) when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle); // stops it if running; the handle keeps its value
    void StopAllRoutines();

    // --- Hooks ------------------------------------------------------------------------------------
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDrawGui() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnParticleHit(GameObject& other) {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppQuit() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;
    enum HookList { kListUpdate, kListLate, kListFixed, kListGui, kListCount };

    GameObject* owner_ = nullptr;
    Life* life_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
    bool inCreationScope_ = false;
    uint32_t pendingIndex_ = 0; // place in the world's pending-start list while pendingStart_
    int32_t listSlot_[kListCount] = {-1, -1, -1, -1};
    SmallList<uint32_t, 4> routineSlots_; // the scheduler's slots of this component's routines
};

// Which hooks a component type overrides, worked out at compile time.
template <class T> constexpr uint32_t HookMaskOf() {
    using C = Component;
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (C::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (C::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (C::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnDrawGui), void (C::*)()>) m |= kHookDrawGui;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (C::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (C::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (C::*)(Collider&)>)
        m |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (C::*)(Collider&)>) m |= kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnParticleHit), void (C::*)(GameObject&)>)
        m |= kHookParticleHit;
    if constexpr (!std::is_same_v<decltype(&T::OnAppPause), void (C::*)(bool)>) m |= kHookAppPause;
    if constexpr (!std::is_same_v<decltype(&T::OnAppQuit), void (C::*)()>) m |= kHookAppQuit;
    return m;
}

// --- GameObject templates that need the full Component -----------------------------------------------
template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    T* c = new T(std::forward<Args>(args)...);
    Attach(c, HookMaskOf<T>());
    return c;
}

template <class T> T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_) return t;
    return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_) out.push_back(t);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
