#include "engine/core/Reflect.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Bool:
        return "bool";
    case ValueKind::Int:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::String:
        return "string";
    case ValueKind::Vec2:
        return "vector of 2 numbers";
    case ValueKind::Vec3:
        return "vector of 3 numbers";
    case ValueKind::Vec4:
        return "vector of 4 numbers";
    case ValueKind::Color:
        return "colour";
    case ValueKind::Enum:
        return "enumeration";
    case ValueKind::ObjectRef:
        return "object reference";
    case ValueKind::TransformRef:
        return "transform reference";
    case ValueKind::ComponentRef:
        return "component reference";
    case ValueKind::Template:
        return "template";
    case ValueKind::Asset:
        return "asset";
    case ValueKind::Record:
        return "record";
    case ValueKind::List:
        return "list";
    case ValueKind::Events:
        return "event list";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new kind has no name here.
    return "?";
}

// Lists recurse into their element type, so a vector of vectors of int reads "list of list of
// int". A missing descriptor shows as "?".
std::string TypeDesc::Describe() const {
    switch (kind) {
    case ValueKind::Enum:
        return "one of " + (enumDesc ? enumDesc->name : std::string("?"));
    case ValueKind::ComponentRef:
        return "reference to an object with " +
               (component && !component->name.empty() ? component->name : std::string("?"));
    case ValueKind::Asset:
        return std::string(assetKind ? assetKind : "?") + " name";
    case ValueKind::Record:
        return "record " + (record ? record->name : std::string("?"));
    case ValueKind::List:
        return "list of " + (element ? element->Describe() : std::string("?"));
    default:
        return ValueKindName(kind);
    }
}

// When two members share a value, the one listed first gives the name.
const char* EnumDesc::NameOf(int value) const {
    for (const auto& [n, v] : members)
        if (v == value) return n.c_str();
    return nullptr;
}

bool EnumDesc::Parse(std::string_view text, int& value) const {
    for (const auto& [n, v] : members)
        if (n == text) {
            // Written only on a match, so a caller's default survives a failed parse.
            value = v;
            return true;
        }
    return false;
}

const FieldDesc* RecordDesc::FindField(std::string_view name) const {
    for (const FieldDesc& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const ActionDesc* ComponentType::FindAction(std::string_view name) const {
    for (const ActionDesc& a : actions)
        if (a.name == name) return &a;
    return nullptr;
}

// Compares addresses, which works because each C++ type has a single descriptor, then searches the
// bases recursively.
bool ComponentType::IsA(const ComponentType& other) const {
    if (this == &other) return true;
    for (const ComponentType* b : bases)
        if (b->IsA(other)) return true;
    return false;
}

Registry& Registry::Get() {
    // Built on the first call, so registrations made during static initialisation find it ready
    // whichever source file runs first.
    static Registry registry;
    return registry;
}

const ComponentType* Registry::FindComponent(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const RecordDesc* Registry::FindRecord(std::string_view name) const {
    auto it = records_.find(std::string(name));
    return it == records_.end() ? nullptr : it->second;
}

const EnumDesc* Registry::FindEnum(std::string_view name) const {
    auto it = enums_.find(std::string(name));
    return it == enums_.end() ? nullptr : it->second;
}

void ReportUnregisteredBase(const std::string& derived) {
    std::fprintf(stderr, "registry: %s inherits from a type not registered yet (list the base first)\n",
                 derived.c_str());
    std::abort();
}

Component* AddComponent(GameObject& object, const ComponentType& type) {
    // Checked before the object is touched, so a type that cannot be created leaves it unchanged.
    if (!type.create) return nullptr;
    Component* c = type.create();
    object.Attach(c, type.hooks);
    return c;
}

} // namespace engine
