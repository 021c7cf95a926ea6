#include "engine/content/Prototype.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/internal/Scratch.h"

namespace engine::content {

// Matches by the descriptor's address, not its name. The result points into `fields`, so adding to
// that list can invalidate it.
FieldValue* ProtoComponent::Find(const FieldDesc* field) {
    for (FieldValue& f : fields)
        if (f.field == field) return &f;
    return nullptr;
}

std::string Prototype::PathOf(int32_t node) const {
    if (node < 0 || node >= static_cast<int32_t>(nodes.size())) return "/";
    std::string path;
    // Climbs from the node to the root, whose parent is negative, putting each name in front: for
    // Root (parent -1) and Child (parent 0), PathOf(1) goes from "/Child" to "/Root/Child".
    for (int32_t n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent)
        path.insert(0, "/" + nodes[static_cast<size_t>(n)].name);
    return path;
}

const ActionDesc& SetActiveAction() {
    // One instance for the whole program, so its address stays valid and is the same for every
    // caller.
    static const ActionDesc action{"SetActive", ArgKind::Bool, nullptr};
    return action;
}

namespace {

struct BuildContext {
    World& world;
    const Prototype& proto;
    std::vector<GameObject*>& objects;
};

// The object a reference points at in this build, or nullptr (with a log line for a scene object
// that is not there: the template was built into a world without the scene it was written for).
GameObject* Target(const Value& v, const BuildContext& ctx) {
    switch (v.ref) {
    case RefState::Node:
        // `objects` runs parallel to the prototype's nodes and is full before any field is
        // written, so the index needs no lookup.
        return ctx.objects[static_cast<size_t>(v.node)];
    case RefState::Scene: {
        GameObject* found = ctx.world.Find(v.s);
        if (!found)
            log::Error("{}: no scene object '{}' for a reference of template '{}'", ctx.proto.file, v.s,
                       ctx.proto.name);
        return found;
    }
    default:
        return nullptr;
    }
}

// Writes one authored value into a field. Without a build (`ctx` null: assets and data entries, which
// the reader keeps free of references and event lists) references and events are left alone.
void Apply(const Value& v, const TypeDesc& type, void* dst, const BuildContext* ctx) {
    switch (type.kind) {
    case ValueKind::Bool:
        *static_cast<bool*>(dst) = v.b;
        break;
    case ValueKind::Int:
    case ValueKind::Enum:
        // The concrete enum type is unknown here, so four raw bytes are copied; the field must be
        // exactly that wide.
        std::memcpy(dst, &v.i, sizeof(int32_t));
        break;
    case ValueKind::Float:
        *static_cast<float*>(dst) = v.f;
        break;
    case ValueKind::String:
        *static_cast<std::string*>(dst) = v.s;
        break;
    case ValueKind::Vec2:
        *static_cast<vec2*>(dst) = vec2(v.v);
        break;
    case ValueKind::Vec3:
        *static_cast<vec3*>(dst) = vec3(v.v);
        break;
    case ValueKind::Vec4:
        *static_cast<vec4*>(dst) = v.v;
        break;
    case ValueKind::Color:
        *static_cast<Color*>(dst) = Color(v.v.x, v.v.y, v.v.z, v.v.w);
        break;
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
        if (!ctx) break;
        // With no target the setter is skipped and the field keeps what its constructor gave it.
        if (GameObject* target = Target(v, *ctx); target && !type.setRef(dst, *target))
            log::Error("{}: scene object '{}' has no {} for a reference of template '{}'", ctx->proto.file,
                       v.s, type.component ? type.component->name : std::string("component"),
                       ctx->proto.name);
        break;
    case ValueKind::Template:
        static_cast<TemplateRef*>(dst)->ptr = static_cast<const Template*>(v.ptr);
        break;
    case ValueKind::Asset:
        std::memcpy(dst, &v.ptr, sizeof(void*));
        break;
    case ValueKind::Record:
        // Accessors are relative to the record itself; fields without an authored value are left
        // untouched.
        for (const FieldValue& f : v.fields) Apply(f.value, *f.field->type, f.field->access(dst), ctx);
        break;
    case ValueKind::List:
        // Resizing comes before any element address is taken, since it may move the elements. An
        // empty authored list also empties a default one.
        type.listResize(dst, v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i)
            Apply(v.items[i], *type.element, type.listAt(dst, i), ctx);
        break;
    case ValueKind::Events: {
        if (!ctx) break;
        auto& list = *static_cast<EventList*>(dst);
        list.calls.clear();
        list.calls.reserve(v.events.size());
        for (const EventProto& e : v.events) {
            EventCall call;
            call.target = Target(e.target, *ctx);
            call.type = e.type;
            call.action = e.action;
            call.arg = e.arg;
            // An object argument exists only once the tree is built, so it replaces the copied
            // `arg` here.
            if (e.action->arg == ArgKind::Object && !e.passInvokeArg) call.arg = Target(e.objectArg, *ctx);
            call.passInvokeArg = e.passInvokeArg;
            list.calls.push_back(std::move(call));
        }
        break;
    }
    }
}

} // namespace

void ApplyFields(const std::vector<FieldValue>& fields, void* dst) {
    for (const FieldValue& f : fields) Apply(f.value, *f.field->type, f.field->access(dst), nullptr);
}

GameObject* ContentTemplate::Build(World& world, Transform* parent) const {
    const Prototype& proto = proto_;
    // Borrowed lists: bombs and blasts are built from templates all battle long.
    Scratch<GameObject*> objectList;
    std::vector<GameObject*>& objects = *objectList;
    objects.assign(proto.nodes.size(), nullptr);
    Scratch<uint32_t> childCounts;
    childCounts->assign(proto.nodes.size(), 0);
    // Counts direct children only: parents -1, 0, 0, 1 give 2, 1, 0, 0.
    for (const ProtoNode& n : proto.nodes)
        if (n.parent >= 0) ++(*childCounts)[static_cast<size_t>(n.parent)];
    // Every object first, so that fields can point anywhere in the tree.
    for (size_t i = 0; i < proto.nodes.size(); ++i) {
        const ProtoNode& n = proto.nodes[i];
        // A parent must come before its children in `nodes`, or its entry would still be null
        // here.
        Transform* under = n.parent < 0 ? parent : &objects[static_cast<size_t>(n.parent)]->transform();
        GameObject* o = world.CreateObject(n.name, under);
        world.ReserveLists(o, n.components.size(), (*childCounts)[i]);
        if (n.tag != "Untagged") o->SetTag(n.tag);
        o->SetLayer(n.layer);
        o->transform().SetLocalPositionAndRotation(n.position, n.rotation);
        o->transform().SetLocalScale(n.scale);
        if (!n.active) o->SetActive(false);
        objects[i] = o;
    }
    // Then every component, so that a reference finds its component wherever it is in the tree.
    Scratch<Component*> componentList;
    std::vector<Component*>& components = *componentList;
    components.reserve(proto.componentCount);
    for (size_t i = 0; i < proto.nodes.size(); ++i)
        for (const ProtoComponent& pc : proto.nodes[i].components)
            components.push_back(AddComponent(*objects[i], *pc.type));
    BuildContext ctx{world, proto, objects};
    // Indexes the components in the order they were added, so both loops must walk alike: with 2,
    // 0 and 1 components per node, the third node's is number 2.
    size_t next = 0;
    for (const ProtoNode& n : proto.nodes)
        for (const ProtoComponent& pc : n.components) {
            Component* component = components[next++];
            // Field accessors expect the concrete type's address, which can differ from the base
            // pointer's.
            void* self = pc.type->cast(component);
            for (const FieldValue& f : pc.fields) Apply(f.value, *f.field->type, f.field->access(self), &ctx);
            if (!pc.enabled) component->enabled(false);
        }
    // Node 0 is the root; a prototype without nodes yields null.
    return objects.empty() ? nullptr : objects.front();
}

} // namespace engine::content
