#pragma once
// Templates: object trees that can be instantiated any number of times.
//
// A template builds its tree into the world; the world wraps the build so that the new components
// are created (OnCreate, OnEnable) only after the whole tree and its fields are in place. Content
// files make templates from data; tests and tools make them from a function.

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class Template {
public:
    virtual ~Template() = default;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Creates the tree with its root under `parent` (or at the scene root) at the root's authored
    // local pose, and returns the root.
    virtual GameObject* Build(World& world, Transform* parent) const = 0;

private:
    std::string name_;
};

class FunctionTemplate final : public Template {
public:
    using BuildFn = std::function<GameObject*(World&, Transform* parent)>;
    FunctionTemplate(std::string name, BuildFn fn) : fn_(std::move(fn)) { SetName(std::move(name)); }
    GameObject* Build(World& world, Transform* parent) const override { return fn_(world, parent); }

private:
    BuildFn fn_;
};

// A reference to a template in an authored field; templates live as long as the content that owns them.
struct TemplateRef {
    const Template* ptr = nullptr;
    explicit operator bool() const { return ptr != nullptr; }
    const Template* operator->() const { return ptr; }
};

} // namespace engine
