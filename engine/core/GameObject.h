#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
//
// Objects are created and destroyed through the World, which owns them. Destruction is deferred to
// the end of the frame; afterwards every Ref to the object or its components reads as gone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/internal/ObjectPool.h"

namespace engine {

class Component;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    SKY_POOLED_STORAGE; // bombs and blasts come and go all battle long: their memory is recycled

    // --- Identity ---------------------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    World& world() const { return *world_; }
    Life* LifeToken() const { return life_; }
    bool destroyRequested() const { return destroyRequested_; }
    std::string Path() const; // "root/child/this"

    // --- Activation -------------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- Transform --------------------------------------------------------------------------------
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // --- Components -------------------------------------------------------------------------------
    template <class T, class... Args> T* AddComponent(Args&&... args);
    // Takes ownership of a component made elsewhere (the content loader); `hooks` from HookMaskOf.
    void Attach(Component* component, uint32_t hooks);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const PooledVector<Component*>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    void OnParentChanged(bool wasRoot);
    int RootIndex() const;
    void SetRootIndex(int index);

    World* world_;
    Life* life_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    Transform transform_;
    PooledVector<Component*> components_; // from the pool: recycled with the object
};

} // namespace engine
