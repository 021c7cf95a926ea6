#pragma once
// The component registry: every component type declares, next to its class, the fields a designer
// may author and the actions that buttons and authored event lists may call.
//
//     SKY_REGISTER_COMPONENT(BunkerController) {
//         r.Field("health", &BunkerController::health);
//         r.Field("soldierControllers", &BunkerController::soldierControllers);
//         r.Action("HealPlayer", &BunkerController::HealPlayer);
//     }
//     SKY_REGISTER_RECORD(SoldierController) { r.Field("fireRateTimer", &SoldierController::fireRateTimer); }
//     SKY_REGISTER_ENUM(SoldierType, {{"Ak47", 0}, {"RocketLauncher", 1}, ...});
//
// Field types: bool, int32, float, std::string, vec2/3/4, Color, registered enums (32-bit), Ref<...>
// to a GameObject, a Transform or a component, TemplateRef, asset pointers (types with AssetTraits),
// registered records, std::vector of any of these (not of bool), and EventList.
// The content loader reads these descriptions; nothing else needs to know a component's fields.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {

struct ComponentType;
struct RecordDesc;
class EventList;

// --- Assets ---------------------------------------------------------------------------------------
// Specialise for a type held in fields as `A*` and looked up by name (materials, clips, sprites):
//     template <> struct AssetTraits<AudioClip> { static constexpr const char* kKind = "AudioClip"; };
template <class A> struct AssetTraits;
template <class A, class = void> struct IsAsset : std::false_type {};
// Chosen when AssetTraits<A>::kKind exists. For other types the substitution fails quietly and the
// false version above applies, so a missing specialisation shows up as the static_assert message
// in MakeTypeDesc.
template <class A> struct IsAsset<A, std::void_t<decltype(AssetTraits<A>::kKind)>> : std::true_type {};

// --- Value types ----------------------------------------------------------------------------------
enum class ValueKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Enum,
    ObjectRef,
    TransformRef,
    ComponentRef,
    Template,
    Asset,
    Record,
    List,
    Events
};
const char* ValueKindName(ValueKind kind);

struct EnumDesc {
    std::string name;
    bool registered = false;
    std::vector<std::pair<std::string, int>> members;
    const char* NameOf(int value) const;                 // nullptr when no member has it
    bool Parse(std::string_view text, int& value) const; // by member name
};

// The kind decides which of the pointers below are set; the rest stay null. None of them is owned.
struct TypeDesc {
    ValueKind kind = ValueKind::Int;
    const EnumDesc* enumDesc = nullptr;       // Enum
    const RecordDesc* record = nullptr;       // Record
    const TypeDesc* element = nullptr;        // List
    const ComponentType* component = nullptr; // ComponentRef: the referenced type
    const char* assetKind = nullptr;          // Asset
    // List only: these let a caller that does not know the element type size a vector and reach
    // its elements. listAt does no bounds check, and its addresses go stale once listResize
    // reallocates.
    size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, size_t n) = nullptr;
    void* (*listAt)(void* list, size_t i) = nullptr;
    // Ref fields: point the field at `object` (its transform, or its first component of the type);
    // false when the object has no such component.
    bool (*setRef)(void* field, GameObject& object) = nullptr;
    std::string Describe() const; // "list of int", "reference to HealthBar", ...
};

struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    // Returns the member's address inside `owner`, which must point at the exact type the field
    // was described for. For a component that is the result of ComponentType::cast, not the
    // Component pointer itself.
    std::function<void*(void* owner)> access;
    bool required = false;
};

struct RecordDesc {
    std::string name;
    bool registered = false;
    std::vector<FieldDesc> fields;
    const FieldDesc* FindField(std::string_view name) const;
};

// --- Actions --------------------------------------------------------------------------------------
enum class ArgKind { None, Bool, Int, Float, String, Object };
using ActionArg = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

struct ActionDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    // `target` is downcast unchecked, so it must be of the type this action was described for, or
    // derive from it.
    std::function<void(Component& target, const ActionArg& arg)> invoke;
};

// --- Component types ------------------------------------------------------------------------------
struct ComponentType {
    std::string name;
    RecordDesc fields;
    std::vector<ActionDesc> actions;
    uint32_t hooks = 0;
    Component* (*create)() = nullptr;
    // Unchecked, and it may move the address when the class has several bases, so field access
    // must start from its result.
    void* (*cast)(Component* c) = nullptr; // to the concrete class, for field access
    Component* (*find)(GameObject& o) = nullptr;
    // Tells a described type from the blank descriptor that ComponentTypeFor returns before
    // registration.
    bool registered = false;
    std::vector<const ComponentType*> bases; // registered base types whose fields it inherits
    const ActionDesc* FindAction(std::string_view name) const;
    bool IsA(const ComponentType& other) const; // itself or one of its bases, at any depth
    const FieldDesc* FindField(std::string_view name) const { return fields.FindField(name); }
};

// One descriptor per C++ type, made on first use. A Ref field can therefore take the address of
// its target's descriptor before that type registers; registration later fills the same object.
template <class T> ComponentType& ComponentTypeFor() {
    static ComponentType type;
    return type;
}
template <class R> RecordDesc& RecordDescFor() {
    static RecordDesc desc;
    return desc;
}
template <class E> EnumDesc& EnumDescFor() {
    static EnumDesc desc;
    return desc;
}

// --- The registry ---------------------------------------------------------------------------------
class Registry {
public:
    static Registry& Get();
    const ComponentType* FindComponent(std::string_view name) const;
    const RecordDesc* FindRecord(std::string_view name) const;
    const EnumDesc* FindEnum(std::string_view name) const;
    const std::vector<const ComponentType*>& components() const { return components_; }

    // The name must be set before this call, as it is the key. A second type under the same name
    // takes over the lookup, while both stay listed in components().
    void Add(ComponentType* type) {
        components_.push_back(type);
        byName_[type->name] = type;
    }
    void Add(RecordDesc* record) { records_[record->name] = record; }
    void Add(EnumDesc* e) { enums_[e->name] = e; }

private:
    std::vector<const ComponentType*> components_;
    std::unordered_map<std::string, const ComponentType*> byName_;
    std::unordered_map<std::string, const RecordDesc*> records_;
    std::unordered_map<std::string, const EnumDesc*> enums_;
};

// --- Type deduction -------------------------------------------------------------------------------
template <class T> struct IsRefT : std::false_type {};
template <class U> struct IsRefT<Ref<U>> : std::true_type { using Target = U; };
template <class T> struct IsVectorT : std::false_type {};
template <class E, class A> struct IsVectorT<std::vector<E, A>> : std::true_type { using Element = E; };

template <class T> const TypeDesc* TypeOf();

// Picks the description at compile time, first matching branch first. Strings, vectors and Refs
// are classes too, so the record branch has to come last and takes whatever class is left. For
// std::vector<Ref<Transform>> the result is a List whose element has the kind TransformRef.
template <class T> TypeDesc MakeTypeDesc() {
    TypeDesc d;
    if constexpr (std::is_same_v<T, bool>)
        d.kind = ValueKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        d.kind = ValueKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        d.kind = ValueKind::Float;
    else if constexpr (std::is_same_v<T, std::string>)
        d.kind = ValueKind::String;
    else if constexpr (std::is_same_v<T, vec2>)
        d.kind = ValueKind::Vec2;
    else if constexpr (std::is_same_v<T, vec3>)
        d.kind = ValueKind::Vec3;
    else if constexpr (std::is_same_v<T, vec4>)
        d.kind = ValueKind::Vec4;
    else if constexpr (std::is_same_v<T, Color>)
        d.kind = ValueKind::Color;
    else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 4, "authored enums are 32-bit");
        d.kind = ValueKind::Enum;
        d.enumDesc = &EnumDescFor<T>();
    } else if constexpr (IsRefT<T>::value) {
        using U = typename IsRefT<T>::Target;
        if constexpr (std::is_same_v<U, GameObject>) {
            d.kind = ValueKind::ObjectRef;
            d.setRef = [](void* f, GameObject& o) {
                *static_cast<Ref<GameObject>*>(f) = &o;
                return true;
            };
        } else if constexpr (std::is_same_v<U, Transform>) {
            d.kind = ValueKind::TransformRef;
            d.setRef = [](void* f, GameObject& o) {
                *static_cast<Ref<Transform>*>(f) = &o.transform();
                return true;
            };
        } else {
            static_assert(std::is_base_of_v<Component, U>,
                          "Ref fields point at objects, transforms or components");
            d.kind = ValueKind::ComponentRef;
            d.component = &ComponentTypeFor<U>();
            d.setRef = [](void* f, GameObject& o) {
                U* c = o.GetComponent<U>();
                // Returning before the assignment leaves the field's earlier target in place.
                if (!c) return false;
                *static_cast<Ref<U>*>(f) = c;
                return true;
            };
        }
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        d.kind = ValueKind::Template;
    } else if constexpr (std::is_pointer_v<T>) {
        using A = std::remove_cv_t<std::remove_pointer_t<T>>;
        static_assert(IsAsset<A>::value, "pointer fields must be assets with AssetTraits");
        d.kind = ValueKind::Asset;
        d.assetKind = AssetTraits<A>::kKind;
    } else if constexpr (IsVectorT<T>::value) {
        using E = typename IsVectorT<T>::Element;
        // std::vector<bool> packs its flags into bits, so listAt could not return an element's
        // address.
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int32_t> for flags");
        d.kind = ValueKind::List;
        d.element = TypeOf<E>();
        d.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
        d.listResize = [](void* l, size_t n) { static_cast<T*>(l)->resize(n); };
        d.listAt = [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
    } else if constexpr (std::is_same_v<T, EventList>) {
        d.kind = ValueKind::Events;
    } else {
        static_assert(std::is_class_v<T>, "unsupported field type");
        d.kind = ValueKind::Record;
        // Only the address is taken, so a record may hold a list of its own type without endless
        // recursion, and may register after the types that use it.
        d.record = &RecordDescFor<T>();
    }
    return d;
}

template <class T> const TypeDesc* TypeOf() {
    static const TypeDesc desc = MakeTypeDesc<T>();
    return &desc;
}

// Stops the program: a type list registered `derived` before the base it inherits from.
[[noreturn]] void ReportUnregisteredBase(const std::string& derived);

// --- Builders -------------------------------------------------------------------------------------
template <class Arg> constexpr ArgKind ArgKindOf() {
    using A = std::remove_cv_t<std::remove_reference_t<Arg>>;
    // const and references are stripped first, so a method taking `const std::string&` counts as
    // String. Enums travel as Int.
    if constexpr (std::is_same_v<A, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, int32_t> || std::is_enum_v<A>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<A, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<A, GameObject*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0,
                      "actions take none or one of bool, int, enum, float, string, GameObject*");
}

// Unpacks the argument for a method's parameter type. A mismatch yields false, 0, empty text or
// nullptr instead of throwing, so a float given to an int parameter arrives as 0. The result is
// returned by value, and a const reference parameter binds to a temporary that lasts through the
// call.
template <class Arg> auto ArgFrom(const ActionArg& a) {
    using A = std::remove_cv_t<std::remove_reference_t<Arg>>;
    if constexpr (std::is_same_v<A, bool>)
        return std::holds_alternative<bool>(a) ? std::get<bool>(a) : false;
    else if constexpr (std::is_same_v<A, int32_t>)
        return std::holds_alternative<int>(a) ? std::get<int>(a) : 0;
    else if constexpr (std::is_enum_v<A>)
        return static_cast<A>(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
    else if constexpr (std::is_same_v<A, float>) {
        // Whole numbers are accepted for float parameters: an int 3 arrives as 3.0f.
        if (std::holds_alternative<float>(a)) return std::get<float>(a);
        return std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a)) : 0.0f;
    } else if constexpr (std::is_same_v<A, std::string>)
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    else
        return std::holds_alternative<GameObject*>(a) ? std::get<GameObject*>(a)
                                                      : static_cast<GameObject*>(nullptr);
}

// Appends to a descriptor it does not own. Field returns this class even when called on a
// ComponentBuilder, so Action or Inherit cannot follow Field in one chain.
template <class Owner> class FieldsBuilder {
public:
    explicit FieldsBuilder(RecordDesc& desc) : desc_(desc) {}
    template <class M, class C> FieldsBuilder& Field(const char* name, M C::*member, bool required = false) {
        // C may be a base of Owner, since naming an inherited member through the derived class
        // gives a pointer to the base's member.
        static_assert(std::is_base_of_v<C, Owner>);
        FieldDesc f;
        f.name = name;
        f.type = TypeOf<M>();
        f.required = required;
        f.access = [member](void* o) -> void* { return &(static_cast<Owner*>(o)->*member); };
        desc_.fields.push_back(std::move(f));
        return *this;
    }

protected:
    RecordDesc& desc_;
};

template <class T> class ComponentBuilder : public FieldsBuilder<T> {
public:
    explicit ComponentBuilder(ComponentType& type) : FieldsBuilder<T>(type.fields), type_(type) {}

    template <class R, class C> ComponentBuilder& Action(const char* name, R (C::*method)()) {
        AddAction(name, ArgKind::None, [method](Component& c, const ActionArg&) { (Self(c).*method)(); });
        return *this;
    }
    template <class R, class C, class A> ComponentBuilder& Action(const char* name, R (C::*method)(A)) {
        AddAction(name, ArgKindOf<A>(),
                  [method](Component& c, const ActionArg& a) { (Self(c).*method)(ArgFrom<A>(a)); });
        return *this;
    }
    // Takes the fields and actions of a registered base component type.
    template <class Base> ComponentBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const ComponentType& base = ComponentTypeFor<Base>();
        // The type list registers a base before the types that take its fields.
        if (!base.registered) ReportUnregisteredBase(type_.name);
        for (const FieldDesc& f : base.fields.fields) {
            FieldDesc copy = f;
            auto inner = f.access;
            copy.access = [inner](void* o) { return inner(static_cast<Base*>(static_cast<T*>(o))); };
            type_.fields.fields.push_back(std::move(copy));
        }
        for (const ActionDesc& a : base.actions) type_.actions.push_back(a);
        type_.bases.push_back(&base);
        return *this;
    }

private:
    static T& Self(Component& c) { return static_cast<T&>(c); }
    void AddAction(const char* name, ArgKind arg, std::function<void(Component&, const ActionArg&)> fn) {
        type_.actions.push_back(ActionDesc{name, arg, std::move(fn)});
    }
    ComponentType& type_;
};

template <class T> bool RegisterComponentType(const char* name, void (*describe)(ComponentBuilder<T>&)) {
    ComponentType& type = ComponentTypeFor<T>();
    if (type.registered) return true;
    type.name = name;
    type.fields.name = name;
    type.hooks = HookMaskOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = []() -> Component* { return new T(); };
    type.cast = [](Component* c) -> void* { return static_cast<T*>(c); };
    type.find = [](GameObject& o) -> Component* { return o.GetComponent<T>(); };
    type.registered = true;
    ComponentBuilder<T> builder(type);
    describe(builder);
    Registry::Get().Add(&type);
    return true;
}

template <class R> bool RegisterRecordType(const char* name, void (*describe)(FieldsBuilder<R>&)) {
    RecordDesc& desc = RecordDescFor<R>();
    if (desc.registered) return true;
    desc.registered = true;
    desc.name = name;
    FieldsBuilder<R> builder(desc);
    describe(builder);
    Registry::Get().Add(&desc);
    return true;
}

template <class E> bool RegisterEnumType(const char* name, std::vector<std::pair<std::string, int>> members) {
    EnumDesc& desc = EnumDescFor<E>();
    if (desc.registered) return true;
    desc.registered = true;
    desc.name = name;
    desc.members = std::move(members);
    Registry::Get().Add(&desc);
    return true;
}

// Adds a component to an object by its registered type (the content loader's way).
Component* AddComponent(GameObject& object, const ComponentType& type);

} // namespace engine

// Each macro defines a registering function, `SkyRegisterComponent_<Type>()` and its kin, in the
// namespace where it stands; nothing registers until that function is called. A library calls its
// own from one type list (engine/<service>/<Service>Types.cpp, game/GameTypes.cpp) through the
// SKY_COMPONENT/SKY_RECORD/SKY_ENUM/SKY_ASSET_KIND lines below, written inside a function of the same
// namespace as the registration. Calling one twice registers once.
#define SKY_REGISTER_COMPONENT(Type)                                                                         \
    static void SkyDescribe_##Type(::engine::ComponentBuilder<Type>& r);                                     \
    void SkyRegisterComponent_##Type();                                                                      \
    void SkyRegisterComponent_##Type() {                                                                     \
        ::engine::RegisterComponentType<Type>(#Type, &SkyDescribe_##Type);                                   \
    }                                                                                                        \
    static void SkyDescribe_##Type([[maybe_unused]] ::engine::ComponentBuilder<Type>& r)

#define SKY_REGISTER_RECORD(Type)                                                                            \
    static void SkyDescribe_##Type(::engine::FieldsBuilder<Type>& r);                                        \
    void SkyRegisterRecord_##Type();                                                                         \
    void SkyRegisterRecord_##Type() {                                                                        \
        ::engine::RegisterRecordType<Type>(#Type, &SkyDescribe_##Type);                                      \
    }                                                                                                        \
    static void SkyDescribe_##Type([[maybe_unused]] ::engine::FieldsBuilder<Type>& r)

// Name is the authored name ("VariablesExtensions.ControlType"); Type the C++ enum; Tag names the
// registering function (SkyRegisterEnum_<Tag>).
#define SKY_REGISTER_ENUM_NAMED(Type, Tag, Name, ...)                                                        \
    void SkyRegisterEnum_##Tag();                                                                            \
    void SkyRegisterEnum_##Tag() {                                                                           \
        ::engine::RegisterEnumType<Type>(Name, __VA_ARGS__);                                                 \
    }                                                                                                        \
    static_assert(true, "a registration ends with a semicolon")
#define SKY_REGISTER_ENUM(Type, ...) SKY_REGISTER_ENUM_NAMED(Type, Type, #Type, __VA_ARGS__)

// The lines of a type list: each declares the registering function in the enclosing namespace and
// calls it.
#define SKY_COMPONENT(Type)                                                                                  \
    do {                                                                                                     \
        void SkyRegisterComponent_##Type();                                                                  \
        SkyRegisterComponent_##Type();                                                                       \
    } while (false)
#define SKY_RECORD(Type)                                                                                     \
    do {                                                                                                     \
        void SkyRegisterRecord_##Type();                                                                     \
        SkyRegisterRecord_##Type();                                                                          \
    } while (false)
#define SKY_ENUM(Tag)                                                                                        \
    do {                                                                                                     \
        void SkyRegisterEnum_##Tag();                                                                        \
        SkyRegisterEnum_##Tag();                                                                             \
    } while (false)
