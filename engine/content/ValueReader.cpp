#include "engine/content/ValueReader.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/Assets.h"

namespace engine::content {

std::string Describe(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "number " + j.dump();
    case Json::value_t::string: {
        std::string s = j.get<std::string>();
        // The limit counts bytes: a string of 40 is quoted whole, while one of 41 becomes its
        // first 37 plus three dots, 40 again.
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return "string \"" + s + "\"";
    }
    case Json::value_t::array:
        return "array of " + std::to_string(j.size());
    case Json::value_t::object:
        return "object";
    default:
        return "value";
    }
}

namespace {

// An empty parent adds no leading dot, so top-level records can pass "": Sub("", "size") gives
// "size", and Sub("calls[2]", "arg") gives "calls[2].arg".
std::string Sub(const std::string& field, const std::string& part) {
    return field.empty() ? part : field + "." + part;
}
std::string At(const std::string& field, size_t i) {
    return field + "[" + std::to_string(i) + "]";
}

std::string Expected(const TypeDesc& type, const Json& got) {
    std::string what = type.Describe();
    if (type.kind == ValueKind::Enum && type.enumDesc) {
        what += " (";
        for (size_t i = 0; i < type.enumDesc->members.size(); ++i)
            what += (i ? ", " : "") + type.enumDesc->members[i].first;
        what += ")";
    }
    // Replaces the type's own description, because a colour has two accepted spellings.
    if (type.kind == ValueKind::Color) what = "colour as [r,g,b,a] or \"#rrggbb\"";
    return "expected " + what + ", got " + Describe(got);
}

// The length must match exactly, so a Vec3 refuses both two and four numbers. A failure part way
// leaves the earlier components written: [1, 2, "x"] returns false with x and y already set, so
// out counts only when this returns true.
bool ReadNumbers(const Json& j, size_t n, vec4& out) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!FloatOf(j[i], out[static_cast<int>(i)])) return false;
    return true;
}

bool ReadHexColour(const std::string& s, vec4& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Digits are checked up front because strtol accepts a sign or a space and stops silently at a
    // bad character, which would turn "#1g0000" into a colour instead of an error.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](size_t at) {
        return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // The pairs start at odd indexes, after the '#'. "#ff8000" gives 255/255 = 1, 128/255 = about
    // 0.502 and 0, with alpha 1 because there is no fourth pair.
    out = vec4(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
    return true;
}

} // namespace

bool FloatOf(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, which compares false with everything, is refused too.
    // The test is made on the double, before narrowing: 1e39 is finite there but exceeds the
    // largest float, about 3.4e38.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

bool Int32Of(const Json& j, int32_t& out) {
    // Unsigned values are compared as uint64_t, because a huge one read as int64_t could wrap and
    // pass the range test: 18446744073709551615 would come back as -1. Floating-point numbers fail
    // the second branch even when whole, so 3 is read and 3.0 is refused.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
    } else if (!j.is_number_integer() || j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX) {
        return false;
    }
    out = static_cast<int32_t>(j.get<int64_t>());
    return true;
}

// Callers choose whether to skip the item or keep its default after this. The suffix matters for
// data entries, where file and object path name the entry and only usedBy tells which field asked
// for it.
void ValueReader::Error(const std::string& field, std::string message) const {
    if (!usedBy.empty()) message += " (" + usedBy + ")";
    state.Error(file->name, ObjectPath(), field, std::move(message));
}

Value ValueReader::Read(const Json& j, const TypeDesc& type, const std::string& field) {
    Value v;
    v.kind = type.kind;
    if (j.is_object() && j.size() == 1 && j.contains("$data")) return FromData(j, type, field);
    switch (type.kind) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::Float:
    case ValueKind::String:
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Vec4:
    case ValueKind::Color:
    case ValueKind::Enum:
        ReadPlain(j, type, field, v);
        break;
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
        return ReadRef(j, type, field);
    case ValueKind::Template:
        ReadTemplate(j, field, v);
        break;
    case ValueKind::Asset:
        ReadAsset(j, type, field, v);
        break;
    case ValueKind::Record:
        if (j.is_object())
            ReadRecord(j, *type.record, v.fields, field);
        else
            Error(field, Expected(type, j));
        break;
    case ValueKind::List:
        if (!j.is_array()) {
            Error(field, Expected(type, j));
            break;
        }
        v.items.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) v.items.push_back(Read(j[i], *type.element, At(field, i)));
        break;
    case ValueKind::Events:
        ReadEvents(j, v, field);
        break;
    }
    return v;
}

void ValueReader::ReadPlain(const Json& j, const TypeDesc& type, const std::string& field, Value& v) {
    switch (type.kind) {
    case ValueKind::Bool:
        if (j.is_boolean())
            v.b = j.get<bool>();
        else
            Error(field, Expected(type, j));
        break;
    case ValueKind::Int:
        if (!Int32Of(j, v.i)) Error(field, Expected(type, j));
        break;
    case ValueKind::Float:
        if (!FloatOf(j, v.f))
            Error(field, j.is_number() ? "expected float, got " + Describe(j) + ", beyond what a float holds"
                                       : Expected(type, j));
        break;
    case ValueKind::String:
        if (j.is_string())
            v.s = j.get<std::string>();
        else
            Error(field, Expected(type, j));
        break;
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Vec4: {
        size_t n = type.kind == ValueKind::Vec2 ? 2 : type.kind == ValueKind::Vec3 ? 3 : 4;
        if (!ReadNumbers(j, n, v.v)) Error(field, Expected(type, j));
        break;
    }
    case ValueKind::Color:
        if (!(ReadNumbers(j, 4, v.v) || (j.is_string() && ReadHexColour(j.get<std::string>(), v.v))))
            Error(field, Expected(type, j));
        break;
    case ValueKind::Enum:
        if (!j.is_string() || !type.enumDesc->Parse(j.get<std::string>(), v.i))
            Error(field, Expected(type, j));
        break;
    default:
        break;
    }
}

void ValueReader::ReadTemplate(const Json& j, const std::string& field, Value& v) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        Error(field, "expected a template name, got " + Describe(j));
    } else if (auto it = state.templates.find(j.get<std::string>()); it != state.templates.end()) {
        v.ptr = it->second.tmpl.get();
    } else {
        Error(field, "no template named '" + j.get<std::string>() + "'");
    }
}

void ValueReader::ReadAsset(const Json& j, const TypeDesc& type, const std::string& field, Value& v) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        Error(field, "expected " + type.Describe() + ", got " + Describe(j));
        return;
    }
    auto kind = state.assets.find(std::string_view(type.assetKind));
    const std::string name = j.get<std::string>();
    if (kind != state.assets.end())
        if (auto it = kind->second.find(name); it != kind->second.end()) {
            v.ptr = it->second.asset.get();
            return;
        }
    // Assets made by code (the synthesised sounds) are registered before the content is read.
    if ((v.ptr = Assets::Get().Find(type.assetKind, name))) return;
    Error(field, "no " + std::string(type.assetKind) + " named '" + name + "'");
}

void ValueReader::ReadRecord(const Json& j, const RecordDesc& record, std::vector<FieldValue>& out,
                             const std::string& field) {
    for (const auto& [key, value] : j.items()) {
        const FieldDesc* f = record.FindField(key);
        if (!f) {
            Error(Sub(field, key), "unknown field '" + key + "' of " + record.name);
            continue;
        }
        // Stores a pointer to the field's descriptor, so the record description has to outlive the
        // values read from it.
        out.push_back({f, Read(value, *f->type, Sub(field, key))});
    }
    // Presence is tested on the JSON, not on out, so a required field with a bad value gets its
    // type error without a second one about being missing.
    for (const FieldDesc& f : record.fields)
        if (f.required && !j.contains(f.name))
            Error(Sub(field, f.name), "missing required value (expected " + f.type->Describe() + ")");
}

Value ValueReader::ReadRef(const Json& j, const TypeDesc& type, const std::string& field) {
    Value v;
    v.kind = type.kind;
    // Accepted before the other tests, so a reference may be null even where allowRefs is false.
    if (j.is_null()) return v;
    if (!j.is_string() || j.get<std::string>().empty()) {
        Error(field, "expected a reference (a path, \"#id\" or \"scene:/Path\") to " + type.Describe() +
                         ", got " + Describe(j));
        return v;
    }
    if (!allowRefs) {
        Error(field, "references are not allowed here");
        return v;
    }
    std::string path = j.get<std::string>();
    if (path.rfind("scene:", 0) == 0) {
        path = path.substr(6);
        // At least one character must follow the slash, so "scene:/" is refused as well as
        // "scene:Root".
        if (path.size() < 2 || path[0] != '/') {
            Error(field, "a scene reference is an absolute path, \"scene:/Root/Child\", got " + Describe(j));
            return v;
        }
        v.ref = RefState::Scene;
        v.s = path.substr(1); // World::Find takes "Root/Child"
        // The slash is kept in this list but dropped from the value: "scene:/Root/Child" is
        // recorded here as "/Root/Child", while v.s holds "Root/Child".
        state.sceneRefs.push_back({file->name, ObjectPath(), field, path});
        return v;
    }
    v.ref = RefState::Unresolved;
    v.s = std::move(path);
    return v;
}

void ValueReader::ReadEvents(const Json& j, Value& out, const std::string& field) {
    if (!j.is_array()) {
        Error(field, "expected an event list [{target, component, action, arg}], got " + Describe(j));
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        EventProto e;
        if (ReadEvent(j[i], At(field, i), e)) out.events.push_back(std::move(e));
    }
}

bool ValueReader::ReadEvent(const Json& call, const std::string& at, EventProto& e) {
    if (!call.is_object()) {
        Error(at, "expected {target, component, action, arg}, got " + Describe(call));
        return false;
    }
    for (const auto& [key, value] : call.items())
        if (key != "target" && key != "component" && key != "action" && key != "arg")
            Error(Sub(at, key),
                  "unknown key '" + key + "' of an event call (target, component, action, arg)");
    bool complete = true;
    for (const char* key : {"target", "component", "action"})
        if (!call.contains(key) || !call[key].is_string()) {
            Error(Sub(at, key), std::string("missing required value (expected a string)"));
            complete = false;
        }
    if (!complete) return false;
    e.target = ReadRef(call["target"], *TypeOf<Ref<GameObject>>(), Sub(at, "target"));
    const std::string component = call["component"].get<std::string>();
    const std::string action = call["action"].get<std::string>();
    if (!FindEventAction(component, action, at, e)) return false;
    return ReadEventArg(call.contains("arg") ? &call["arg"] : nullptr, component + "." + action,
                        Sub(at, "arg"), e);
}

bool ValueReader::FindEventAction(const std::string& component, const std::string& action,
                                  const std::string& at, EventProto& e) {
    if (component == "GameObject") {
        e.action = &SetActiveAction();
        if (action == "SetActive") return true;
        Error(Sub(at, "action"), "unknown action '" + action + "' of GameObject (expected SetActive)");
        return false;
    }
    e.type = Registry::Get().FindComponent(component);
    if (!e.type) {
        Error(Sub(at, "component"), "unknown component '" + component + "'");
        return false;
    }
    e.action = e.type->FindAction(action);
    if (e.action) return true;
    std::string known;
    for (const ActionDesc& a : e.type->actions) known += (known.empty() ? "" : ", ") + a.name;
    Error(Sub(at, "action"), "unknown action '" + action + "' of " + component +
                                 (known.empty() ? " (it has none)" : " (expected one of " + known + ")"));
    return false;
}

bool ValueReader::ReadEventArg(const Json* arg, const std::string& called, const std::string& argField,
                               EventProto& e) {
    auto bad = [&](const char* expected) {
        Error(argField, std::string("expected ") + expected + " for " + called + ", got " +
                            (arg ? Describe(*arg) : std::string("nothing")));
    };
    bool invoke = arg && arg->is_string() && arg->get<std::string>() == "$invoke";
    if (invoke && e.action->arg != ArgKind::Object) {
        Error(argField, "\"$invoke\" passes an object; " + called + " does not take one");
        return false;
    }
    switch (e.action->arg) {
    case ArgKind::None:
        if (arg) bad("no argument");
        break;
    case ArgKind::Bool:
        if (arg && arg->is_boolean())
            e.arg = arg->get<bool>();
        else
            bad("a bool");
        break;
    case ArgKind::Int:
        if (int32_t n = 0; arg && Int32Of(*arg, n))
            e.arg = n;
        else
            bad("an int");
        break;
    case ArgKind::Float:
        if (float f = 0; arg && FloatOf(*arg, f))
            e.arg = f;
        else
            bad("a number");
        break;
    case ArgKind::String:
        if (arg && arg->is_string())
            e.arg = arg->get<std::string>();
        else
            bad("a string");
        break;
    case ArgKind::Object:
        if (invoke)
            e.passInvokeArg = true;
        else if (arg)
            e.objectArg = ReadRef(*arg, *TypeOf<Ref<GameObject>>(), argField);
        break;
    }
    return true;
}

Value ValueReader::FromData(const Json& j, const TypeDesc& type, const std::string& field) {
    Value empty;
    empty.kind = type.kind;
    const Json& name = j["$data"];
    if (!name.is_string()) {
        Error(field, "expected a data entry name, got " + Describe(name));
        return empty;
    }
    auto it = state.data.find(name.get<std::string>());
    if (it == state.data.end()) {
        Error(field, "no data entry named '" + name.get<std::string>() + "'");
        return empty;
    }
    // Errors inside the entry are reported against its own file and name. This reader has no tree,
    // so ObjectPath returns the "data '...'" text. allowRefs is passed on, which stops a reference
    // from entering a reference-free place by way of a data entry.
    ValueReader inner{state, it->second.file, "data '" + it->first + "'", allowRefs,
                      "used by " + file->name + ": " + ObjectPath() + ": " + field};
    // The entry is read anew for each use, under the type of the asking field, so one entry
    // holding 2 can serve an int field and a float field alike.
    return inner.Read(*it->second.value, type, field);
}

// --- Assets and data entries ------------------------------------------------------------------------

void ReadAssetFields(Content::State& state, const Content::State::File& file, const std::string& where,
                     const Json& entry, const RecordDesc& record, void* asset) {
    // References are off because ApplyFields takes only values that hold none.
    ValueReader reader{state, &file, where, false, ""};
    // Works on a copy so that the entry keeps its "kind" and "name", which describe the entry and
    // would otherwise reach ReadRecord as if they were fields of the record.
    Json fields = entry;
    fields.erase("kind");
    fields.erase("name");
    std::vector<FieldValue> values;
    reader.ReadRecord(fields, record, values, "");
    ApplyFields(values, asset);
}

void CheckData(Content::State& state, const Content::State::File& file, const std::string& name,
               const Json& entry) {
    // An entry without a type is not checked here; its value is checked against the type of
    // whichever field reads it through "$data".
    if (!entry.contains("type")) return;
    const Json& type = entry["type"];
    ValueReader reader{state, &file, "data '" + name + "'", true, ""};
    const RecordDesc* record =
        type.is_string() ? Registry::Get().FindRecord(type.get<std::string>()) : nullptr;
    if (!record) {
        reader.Error("type", "expected the name of a registered record, got " + Describe(type));
        return;
    }
    TypeDesc one;
    one.kind = ValueKind::Record;
    one.record = record;
    TypeDesc list;
    list.kind = ValueKind::List;
    // Borrows the address of one, so both descriptions must stay alive through the Read below.
    list.element = &one;
    const Json& value = entry["value"];
    // The result is dropped, since the call is made for the errors it reports. An array is checked
    // as a list of the record, so a bad field x in its second item is reported as value[1].x.
    reader.Read(value, value.is_array() ? list : one, "value");
}

} // namespace engine::content
