/*
 * Keeps a scene object's own flags and passes changes of activity, parentage and components on to
 * its World, whose root list also holds the order of parentless objects.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), life_(Life::Make()), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Refs may hold the token after the object is gone, so it is marked dead before this object's
    // own count is given up.
    life_->alive = false;
    life_->Release();
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->OnActivationChanged(this);
}

void GameObject::Attach(Component* component, uint32_t hooks) {
    world_->Attach(this, component, hooks);
}

// Runs after the parent has changed, hence the passed-in old state. Moving between two parents
// leaves the root list alone.
void GameObject::OnParentChanged(bool wasRoot) {
    bool isRoot = transform_.parent() == nullptr;
    if (wasRoot && !isRoot) world_->RemoveRoot(this);
    if (!wasRoot && isRoot) world_->AddRoot(this);
    world_->OnActivationChanged(this);
}

int GameObject::RootIndex() const {
    auto& r = world_->roots_;
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
    auto& r = world_->roots_;
    r.erase(std::find(r.begin(), r.end(), this));
    // Clamped after the erase: with 3 roots the highest index is 2, which places the object last.
    index = std::clamp(index, 0, static_cast<int>(r.size()));
    r.insert(r.begin() + index, this);
}

} // namespace engine
