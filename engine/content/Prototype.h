#pragma once
// Compiled content: an authored object tree, parsed and checked once, with every value already of
// its field's type and every reference turned into the index of a node of the same tree. Building
// one into the world is a straight walk with no lookups by name (except references to objects of
// the running scene, found by their absolute path).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"

namespace engine::content {

struct FieldValue;
struct EventProto;

// --- Values ---------------------------------------------------------------------------------------
enum class RefState : uint8_t { Null, Unresolved, Node, Scene };

struct Value {
    ValueKind kind = ValueKind::Int;
    bool b = false;
    int32_t i = 0; // int and enum
    float f = 0;
    vec4 v{0, 0, 0, 0};        // vectors and colours
    const void* ptr = nullptr; // assets and templates
    std::string s;             // strings; a reference's path while unresolved, or its scene path
    RefState ref = RefState::Null;
    int32_t node = -1;              // a resolved reference: the target node
    std::vector<Value> items;       // lists
    std::vector<FieldValue> fields; // records
    std::vector<EventProto> events;
};

struct FieldValue {
    const FieldDesc* field = nullptr;
    Value value;
};

struct EventProto {
    Value target;                        // an object reference
    const ComponentType* type = nullptr; // nullptr: the object's own SetActive
    const ActionDesc* action = nullptr;
    ActionArg arg;
    Value objectArg; // the argument of an action that takes an object
    bool passInvokeArg = false;
};

// --- Trees ----------------------------------------------------------------------------------------
struct ProtoComponent {
    std::string key; // the authored key: the type name, or "Type#label" for a second one
    const ComponentType* type = nullptr;
    std::vector<FieldValue> fields;
    bool checked = false; // its required fields were checked where it was authored; cleared by an override
    bool enabled =
        true; // "$enabled": false builds it switched off (a unit's path follower waits for its start)
    FieldValue* Find(const FieldDesc* field);
};

struct ProtoNode {
    std::string name;
    std::string tag = "Untagged";
    int32_t layer = 0;
    bool active = true;
    vec3 position{0, 0, 0};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1, 1, 1};
    int32_t parent = -1; // always an earlier node; -1 for a root
    std::vector<ProtoComponent> components;
};

// Nodes in creation order: every parent before its children.
struct Prototype {
    std::string name;
    std::string file;
    std::vector<ProtoNode> nodes;
    size_t componentCount = 0;              // over every node, counted when the tree is finished
    std::string PathOf(int32_t node) const; // "/Root/Child", as authored references spell it
};

// Writes values that hold no references (asset fields, data entries) into an object.
void ApplyFields(const std::vector<FieldValue>& fields, void* dst);

// --- Templates from content -----------------------------------------------------------------------
// A template or a scene of a content store. A scene may have several roots; Build returns the first.
class ContentTemplate final : public Template {
public:
    explicit ContentTemplate(std::string name) { SetName(std::move(name)); }
    GameObject* Build(World& world, Transform* parent) const override;
    const Prototype& prototype() const { return proto_; }
    Prototype& prototype() { return proto_; }

private:
    Prototype proto_;
};

// The action of event calls on an object itself: "GameObject" / "SetActive".
const ActionDesc& SetActiveAction();

} // namespace engine::content
