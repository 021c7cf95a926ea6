#include "engine/content/Compiler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/content/ValueReader.h"
#include "engine/graphics/Graphics.h"

namespace engine::content {

namespace {

// Body passes over keys it does not know, so these lists are what catches a misspelt key. A key
// added to Body must be added here too, or it is reported as unknown. An override has no "name":
// it finds its object by name and cannot rename it.
constexpr const char* kObjectKeys[] = {"name",     "id",    "tag",        "layer",    "active", "position",
                                       "rotation", "scale", "components", "children", "model"};
constexpr const char* kInstanceKeys[] = {"template",   "overrides", "name",     "id",       "tag",
                                         "layer",      "active",    "position", "rotation", "scale",
                                         "components", "children",  "model"};
constexpr const char* kOverrideKeys[] = {"id",       "tag",   "layer",      "active",   "position",
                                         "rotation", "scale", "components", "children", "model"};
// Used for the text of an error only. The chain of key tests in Model decides what a part may
// have, so the two must change together.
constexpr const char* kPartKeys[] = {"name",     "mesh",  "model", "position",
                                     "rotation", "scale", "color", "material"};

// Layers run from 0 to 31. Body reports anything else and leaves the node on the layer it had.
constexpr int32_t kLayerCount = 32;
// Beyond these no part of the game can reach an object: a battlefield is a few hundred metres wide.
constexpr float kMostPosition = 100000;
constexpr float kMostAngle = 100000;
constexpr float kMostScale = 10000;

template <size_t N> bool Known(const std::string& key, const char* const (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}
template <size_t N> std::string List(const char* const (&keys)[N]) {
    std::string out;
    for (const char* k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// Moves the node indexes inside a copied value by the index the copy starts at: a reference to
// node 2 of a template copied in at 5 becomes 7. Null and unresolved references hold no index and
// are left alone. Lists, records and events are walked because a reference can sit inside them.
// Run it once per copy, since a second call would move the indexes again.
void Shift(Value& v, int32_t offset) {
    if (v.ref == RefState::Node) v.node += offset;
    for (Value& item : v.items) Shift(item, offset);
    for (FieldValue& f : v.fields) Shift(f.value, offset);
    for (EventProto& e : v.events) {
        Shift(e.target, offset);
        Shift(e.objectArg, offset);
    }
}

class TreeCompiler {
public:
    TreeCompiler(Content::State& state, const Content::State::File& file, Prototype& proto)
        : state_(state), file_(file), proto_(proto), nodes_(proto.nodes) {}

    void Run(const Json& roots, bool isScene) {
        if (isScene) {
            if (!roots.is_array())
                Error("", "objects", "expected an array of objects, got " + Describe(roots));
            else
                for (const Json& j : roots) Object(j, -1);
        } else if (!roots.is_object()) {
            Error("", "root", "expected an object, got " + Describe(roots));
        } else {
            Object(roots, -1);
        }
        // From here on the whole tree must exist: a reference may name an object written later in
        // the file, and spotting two siblings of the same name takes all the siblings. Required
        // fields come last and do not depend on how references resolved.
        BuildChildIndex();
        for (size_t i = 0; i < nodes_.size(); ++i) Resolve(static_cast<int32_t>(i));
        CheckRequired();
        proto_.componentCount = 0;
        for (const ProtoNode& n : nodes_) proto_.componentCount += n.components.size();
    }

private:
    using Keys = bool (*)(const std::string&);

    void Error(const std::string& objectPath, const std::string& field, std::string message) {
        state_.Error(file_.name, objectPath, field, std::move(message));
    }
    std::string Path(int32_t node) const { return proto_.PathOf(node); }
    // Empty for a top-level object, so that adding "/" and a name gives "/Name".
    std::string ParentPath(int32_t parent) const { return parent < 0 ? std::string() : Path(parent); }
    ValueReader Reader(int32_t node) { return ValueReader{state_, &file_, "", true, "", &proto_, node}; }

    // --- Objects ----------------------------------------------------------------------------------
    int32_t Object(const Json& j, int32_t parent) {
        if (!j.is_object()) {
            Error(parent < 0 ? "/" : Path(parent), "children", "expected an object, got " + Describe(j));
            return -1;
        }
        // An instance goes its own way before the name check, since it may leave the name out and
        // keep that of the template's root.
        if (j.contains("template")) return Instance(j, parent);
        std::string name;
        if (j.contains("name") && j["name"].is_string() && !j["name"].get<std::string>().empty()) {
            name = j["name"].get<std::string>();
        } else {
            // The node does not exist yet, so its path is put together from the parent's. The
            // object is still compiled, under the name "?", so that faults further down in it are
            // reported in the same run.
            Error(ParentPath(parent) + "/?", "name",
                  j.contains("name") ? "expected a non-empty string, got " + Describe(j["name"])
                                     : std::string("missing required value (expected a string)"));
            name = "?";
        }
        // The node is added before Body adds any children, which keeps a parent's index below
        // theirs. FindBelow relies on this when it starts its search just after the parent.
        int32_t node = static_cast<int32_t>(nodes_.size());
        nodes_.emplace_back();
        nodes_.back().name = std::move(name);
        nodes_.back().parent = parent;
        for (const auto& [key, value] : j.items())
            if (!Known(key, kObjectKeys))
                Error(Path(node), key, "unknown key '" + key + "' (an object has " + List(kObjectKeys) + ")");
        Body(j, node);
        return node;
    }

    int32_t Instance(const Json& j, int32_t parent) {
        std::string where =
            ParentPath(parent) + "/" +
            (j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?");
        if (!j["template"].is_string()) {
            Error(where, "template", "expected a template name, got " + Describe(j["template"]));
            return -1;
        }
        // This may compile the other template first, with a TreeCompiler of its own. A null tree
        // has been reported by TemplateTree, and an empty one by the compile that left it empty,
        // so returning -1 without a message loses nothing.
        const Prototype* tree = state_.TemplateTree(j["template"].get<std::string>(), file_.name, where);
        if (!tree || tree->nodes.empty()) return -1;
        int32_t root = static_cast<int32_t>(nodes_.size());
        for (const ProtoNode& n : tree->nodes) {
            nodes_.push_back(n);
            ProtoNode& copy = nodes_.back();
            // The copied root hangs under the instance's parent and the rest shift with the copy.
            // With root 5 and parent 3, template parents -1, 0, 1 become 3, 5, 6.
            copy.parent = n.parent < 0 ? parent : n.parent + root;
            for (ProtoComponent& c : copy.components)
                for (FieldValue& f : c.fields) Shift(f.value, root);
        }
        // Marks the end of the template's own nodes. Body may append children and model parts
        // after it, and overrides must not find those by path.
        int32_t end = static_cast<int32_t>(nodes_.size());
        if (j.contains("name")) {
            // Renamed before Body and Overrides run, so that their errors show the instance's name
            // in the path.
            if (j["name"].is_string() && !j["name"].get<std::string>().empty())
                nodes_[static_cast<size_t>(root)].name = j["name"].get<std::string>();
            else
                Error(where, "name", "expected a non-empty string, got " + Describe(j["name"]));
        }
        for (const auto& [key, value] : j.items())
            if (!Known(key, kInstanceKeys))
                Error(Path(root), key,
                      "unknown key '" + key + "' (a template instance has " + List(kInstanceKeys) + ")");
        // The instance's own keys go first and the overrides second, so an override whose path
        // leads to the root itself wins over a key given on the instance.
        Body(j, root);
        if (j.contains("overrides")) Overrides(j["overrides"], root, end, j["template"].get<std::string>());
        return root;
    }

    // Everything an object, an instance and an override share: id, flags, pose, components, children.
    void Body(const Json& j, int32_t node) {
        // One pass over the keys (objects have few of them; big levels have many objects), then
        // the parts in a fixed order: children last, so that they see their parent complete.
        const Json *id = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
                   *rotation = nullptr, *scale = nullptr, *components = nullptr, *model = nullptr,
                   *children = nullptr;
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            const Json* value = &item.value();
            if (key == "id")
                id = value;
            else if (key == "tag")
                tag = value;
            else if (key == "layer")
                layer = value;
            else if (key == "active")
                active = value;
            else if (key == "position")
                position = value;
            else if (key == "rotation")
                rotation = value;
            else if (key == "scale")
                scale = value;
            else if (key == "components")
                components = value;
            else if (key == "model")
                model = value;
            else if (key == "children")
                children = value;
        }
        ValueReader r = Reader(node);
        if (id) {
            // The first object to claim an id keeps it; a later one is reported and stays without.
            // Ids belong to this compile alone: those used inside a template do not come along
            // with its nodes, so two instances of it do not clash.
            if (!id->is_string() || id->get<std::string>().empty()) {
                Error(Path(node), "id", "expected a non-empty string, got " + Describe(*id));
            } else if (auto [it, fresh] = ids_.emplace(id->get<std::string>(), node); !fresh) {
                Error(Path(node), "id",
                      "id '" + id->get<std::string>() + "' is already used by " + Path(it->second));
            }
        }
        // This reference holds only until Model or the children below append to nodes_. Anything
        // that uses n has to stay above those calls.
        ProtoNode& n = nodes_[static_cast<size_t>(node)];
        if (tag) n.tag = r.Read(*tag, *TypeOf<std::string>(), "tag").s;
        if (layer) {
            int32_t value = r.Read(*layer, *TypeOf<int32_t>(), "layer").i;
            if (value < 0 || value >= kLayerCount)
                Error(Path(node), "layer",
                      "layer " + std::to_string(value) + " is out of range (layers are 0 to " +
                          std::to_string(kLayerCount - 1) + ")");
            else
                n.layer = value;
        }
        if (active) n.active = r.Read(*active, *TypeOf<bool>(), "active").b;
        Pose(position, rotation, scale, node, r);
        if (components) Components(*components, node);
        if (model) Model(*model, node);
        if (children) {
            if (!children->is_array())
                Error(Path(node), "children", "expected an array of objects, got " + Describe(*children));
            else
                for (const Json& c : *children) Object(c, node);
        }
    }

    // A pose is within reach of the game: a place on the battlefield, a size that can be seen and hit.
    void Pose(const Json* position, const Json* rotation, const Json* scale, int32_t node, ValueReader& r) {
        ProtoNode& n = nodes_[static_cast<size_t>(node)];
        // The comparison is written as not-less-or-equal so that a NaN, which fails every
        // comparison, is refused as well. A refused pose leaves the node's old value in place, be
        // it the default or the template's. The JSON in the message is cut to 80 characters.
        auto within = [&](vec3 v, float most, const Json& given, const char* field) {
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(v[i]) <= most)) {
                    Error(Path(node), field,
                          std::string(field) + " " + given.dump().substr(0, 80) + " is beyond " +
                              Number(most) + " on some axis: nothing there can be reached");
                    return false;
                }
            return true;
        };
        if (position) {
            vec3 v = vec3(r.Read(*position, *TypeOf<vec3>(), "position").v);
            if (within(v, kMostPosition, *position, "position")) n.position = v;
        }
        if (rotation) {
            vec3 v = vec3(r.Read(*rotation, *TypeOf<vec3>(), "rotation").v);
            // The limit is tested on the angles as written, before they become a quaternion, whose
            // parts no longer show how large they were.
            if (within(v, kMostAngle, *rotation, "rotation")) n.rotation = EulerToQuat(v);
        }
        if (scale) {
            // A single number scales all three axes: 2 gives (2, 2, 2). When FloatOf refuses the
            // number, 20000 takes its place, which is over the limit of 10000, so the check below
            // reports it and the scale stays as it was.
            float one = 1;
            vec3 v = scale->is_number() ? (FloatOf(*scale, one) ? vec3(one) : vec3(kMostScale * 2))
                                        : vec3(r.Read(*scale, *TypeOf<vec3>(), "scale").v);
            if (within(v, kMostScale, *scale, "scale")) n.scale = v;
        }
    }
    // "%g" writes a limit as "100000", where std::to_string would add six decimals.
    static std::string Number(float f) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
        return text;
    }

    void Components(const Json& j, int32_t node) {
        if (!j.is_object()) {
            Error(Path(node), "components",
                  "expected an object of components by type name, got " + Describe(j));
            return;
        }
        for (const auto& [key, fields] : j.items()) {
            // A '#' and what follows tell apart several components of one type on an object:
            // "MeshRenderer#2" is of type MeshRenderer. Without a '#' the find gives npos and the
            // whole key is the type name.
            std::string typeName = key.substr(0, key.find('#'));
            const ComponentType* type = Registry::Get().FindComponent(typeName);
            if (!type) {
                Error(Path(node), key, "unknown component '" + typeName + "'");
                continue;
            }
            if (!type->create) {
                Error(Path(node), key,
                      "component " + typeName + " cannot be added by content (it is abstract)");
                continue;
            }
            if (!fields.is_object()) {
                Error(Path(node), key, "expected an object of fields, got " + Describe(fields));
                continue;
            }
            // Matched by the whole key, suffix included. When an instance or an override names a
            // component the template already has, its fields are merged into that one; otherwise a
            // new component is added.
            ProtoComponent* pc = nullptr;
            for (ProtoComponent& c : nodes_[static_cast<size_t>(node)].components)
                if (c.key == key) pc = &c;
            if (!pc) {
                nodes_[static_cast<size_t>(node)].components.push_back({key, type, {}});
                pc = &nodes_[static_cast<size_t>(node)].components.back();
            }
            // A component copied from a template arrives already checked. Touching it here puts it
            // up for CheckRequired again.
            pc->checked = false;
            ValueReader r = Reader(node);
            for (const auto& [name, value] : fields.items()) {
                std::string label = typeName + "." + name;
                // Not a field of the component type but the switch on the component itself, so it
                // is taken out before the field lookup would report it as unknown.
                if (name == "$enabled") {
                    if (value.is_boolean())
                        pc->enabled = value.get<bool>();
                    else
                        Error(Path(node), label, "expected bool, got " + Describe(value));
                    continue;
                }
                const FieldDesc* f = type->FindField(name);
                if (!f) {
                    Error(Path(node), label, "unknown field '" + name + "' of " + typeName);
                    continue;
                }
                Value v = r.Read(value, *f->type, label);
                // A field given again replaces the old value whole. A list in an override takes
                // the place of the template's list and is not joined to it.
                if (FieldValue* old = pc->Find(f))
                    old->value = std::move(v);
                else
                    pc->fields.push_back({f, std::move(v)});
            }
        }
    }

    // The authoring shorthand for looks: each part becomes a child object with a MeshRenderer.
    void Model(const Json& j, int32_t node) {
        if (!j.is_array()) {
            Error(Path(node), "model",
                  "expected an array of parts {mesh, position, rotation, scale, color}, got " + Describe(j));
            return;
        }
        const ComponentType& renderer = ComponentTypeFor<MeshRenderer>();
        if (!renderer.registered) {
            Error(Path(node), "model",
                  "MeshRenderer is not registered in this program (RegisterGraphicsTypes() was not called)");
            return;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const Json& part = j[i];
            std::string field = "model[" + std::to_string(i) + "]";
            if (!part.is_object()) {
                Error(Path(node), field,
                      "expected a part {mesh, position, rotation, scale, color}, got " + Describe(part));
                continue;
            }
            const Json *name = nullptr, *mesh = nullptr, *model = nullptr, *position = nullptr,
                       *rotation = nullptr, *scale = nullptr, *color = nullptr, *material = nullptr;
            for (const auto& item : part.items()) {
                const std::string& key = item.key();
                const Json* value = &item.value();
                if (key == "name")
                    name = value;
                else if (key == "mesh")
                    mesh = value;
                else if (key == "model")
                    model = value;
                else if (key == "position")
                    position = value;
                else if (key == "rotation")
                    rotation = value;
                else if (key == "scale")
                    scale = value;
                else if (key == "color")
                    color = value;
                else if (key == "material")
                    material = value;
                else
                    Error(Path(node), field + "." + key,
                          "unknown key '" + key + "' (a model part has " + List(kPartKeys) + ")");
            }
            int32_t child = static_cast<int32_t>(nodes_.size());
            nodes_.emplace_back();
            nodes_.back().parent = node;
            if (name && name->is_string() && !name->get<std::string>().empty())
                nodes_.back().name = name->get<std::string>();
            else
                nodes_.back().name = "Model" + std::to_string(i);
            if (name && !(name->is_string() && !name->get<std::string>().empty()))
                Error(Path(node), field + ".name", "expected a non-empty string, got " + Describe(*name));
            ValueReader r = Reader(child);
            Pose(position, rotation, scale, child, r);
            ProtoComponent pc{renderer.name, &renderer, {}};
            auto set = [&](const char* fieldName, const Json* value) {
                const FieldDesc* f = renderer.FindField(fieldName);
                pc.fields.push_back({f, r.Read(*value, *f->type, renderer.name + "." + fieldName)});
            };
            if (mesh) set("mesh", mesh);
            if (model) {
                if (model->is_string() && !model->get<std::string>().empty()) {
                    set("model", model);
                    state_.modelUses.push_back(
                        {file_.name, Path(node), field + ".model", model->get<std::string>()});
                } else {
                    Error(Path(node), field + ".model",
                          "expected the name of a model file, got " + Describe(*model));
                }
            }
            if (!mesh && !model)
                Error(Path(node), field + ".mesh",
                      "missing required value (expected one of PrimitiveMesh, or a model by name)");
            if (color) set("color", color);
            if (material) set("sharedMaterial", material);
            nodes_[static_cast<size_t>(child)].components.push_back(std::move(pc));
        }
    }

    void Overrides(const Json& j, int32_t root, int32_t end, const std::string& templateName) {
        if (!j.is_object()) {
            Error(Path(root), "overrides", "expected an object of overrides by path, got " + Describe(j));
            return;
        }
        for (const auto& [path, body] : j.items()) {
            // The search covers the nodes copied from the template, including those it got from
            // templates nested in it.
            int32_t target = FindBelow(root, end, path);
            if (target < 0) {
                Error(Path(root), "overrides." + path,
                      "no object '" + path + "' in template " + templateName);
                continue;
            }
            if (!body.is_object()) {
                Error(Path(target), "overrides." + path, "expected an object, got " + Describe(body));
                continue;
            }
            for (const auto& [key, value] : body.items())
                if (!Known(key, kOverrideKeys))
                    Error(Path(target), key,
                          "unknown key '" + key + "' (an override has " + List(kOverrideKeys) + ")");
            // An override goes through the same Body as an object, so it can also add children and
            // model parts to a node deep inside the instance. Keys it leaves out keep the
            // template's values.
            Body(body, target);
        }
    }

    // A node of the instance [root, end) by its path of names below the root.
    int32_t FindBelow(int32_t root, int32_t end, const std::string& path) const {
        // For "Turret/Barrel" this finds a child Turret of the root, then a child Barrel of that.
        // Empty steps and "." are skipped, so an empty path means the root itself, while ".." is
        // looked up as a plain name. The walk ends with -1 at the first step not found.
        int32_t at = root;
        size_t start = 0;
        while (start <= path.size() && at >= 0) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!part.empty() && part != ".") {
                int32_t found = -1;
                // The first child of that name wins; unlike in Lookup, a second one is not
                // reported.
                for (int32_t i = at + 1; i < end && found < 0; ++i)
                    if (nodes_[static_cast<size_t>(i)].parent == at &&
                        nodes_[static_cast<size_t>(i)].name == part)
                        found = i;
                at = found;
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    // --- References -------------------------------------------------------------------------------
    void BuildChildIndex() {
        // Groups the nodes by parent, in index order, so that Lookup need not scan the whole array
        // at each step of a path. Nodes added after this would be missing from it.
        children_.assign(nodes_.size(), {});
        for (size_t i = 0; i < nodes_.size(); ++i) {
            int32_t p = nodes_[i].parent;
            (p < 0 ? topLevel_ : children_[static_cast<size_t>(p)]).push_back(static_cast<int32_t>(i));
        }
    }

    // The node a path names from `from`; -1 with `why` set when there is none.
    int32_t Lookup(const std::string& path, int32_t from, std::string& why) const {
        // "#id" skips the tree and finds an object wherever it is, provided the id was given in
        // this file.
        if (path[0] == '#') {
            auto it = ids_.find(path.substr(1));
            if (it == ids_.end()) why = "no object has the id '" + path.substr(1) + "'";
            return it == ids_.end() ? -1 : it->second;
        }
        // A leading '/' starts above the top-level objects, so "/Base/Gate" begins among them. Any
        // other path starts at the object holding the reference: "Gate" is its child and "../Gate"
        // its sibling.
        bool absolute = path[0] == '/';
        int32_t at = absolute ? -1 : from; // -1: above the top-level objects of the file
        size_t start = absolute ? 1 : 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (part == "..") {
                // A top-level object has no parent to step up to, so its siblings are reached with
                // a leading '/' and not with "..".
                if (at < 0 || nodes_[static_cast<size_t>(at)].parent < 0) {
                    why = "'" + path + "' goes above the top of the file";
                    return -1;
                }
                at = nodes_[static_cast<size_t>(at)].parent;
            } else if (!part.empty() && part != ".") {
                const std::vector<int32_t>& under = at < 0 ? topLevel_ : children_[static_cast<size_t>(at)];
                int32_t found = -1, count = 0;
                // Keeps the first match but goes on counting, since a name shared by siblings is
                // an error here and the message gives their number.
                for (int32_t c : under)
                    if (nodes_[static_cast<size_t>(c)].name == part && count++ == 0) found = c;
                std::string place = at < 0 ? "the top of the file" : Path(at);
                if (count == 0) {
                    why = "'" + path + "': no object named '" + part + "' under " + place;
                    return -1;
                }
                if (count > 1) {
                    why = "'" + path + "': " + std::to_string(count) + " objects named '" + part +
                          "' under " + place + "; give the one meant an id";
                    return -1;
                }
                at = found;
            } else if (part.empty() && slash != std::string::npos && start != 0) {
                // Catches a doubled slash, as in "a//b". A single slash at the end passes: "a/"
                // names the same object as "a".
                why = "'" + path + "' has an empty step";
                return -1;
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        // A path of "/" alone takes no step and ends here.
        if (at < 0) why = "'" + path + "' names no object";
        return at;
    }

    void ResolveRef(Value& v, const TypeDesc& type, int32_t node, const std::string& field) {
        // Values copied from a template were resolved in its own compile and point at nodes
        // already, so they must not be looked up a second time.
        if (v.ref != RefState::Unresolved) return;
        std::string why;
        int32_t target = Lookup(v.s, node, why);
        if (target < 0) {
            Error(Path(node), field, "dangling reference: " + why);
            v.ref = RefState::Null;
            return;
        }
        // It is enough for the target to have a component of the wanted type or one derived from
        // it. If there is none, the reference becomes null, as a dangling one does.
        if (type.kind == ValueKind::ComponentRef) {
            const auto& comps = nodes_[static_cast<size_t>(target)].components;
            bool has = std::any_of(comps.begin(), comps.end(),
                                   [&](const ProtoComponent& c) { return c.type->IsA(*type.component); });
            if (!has) {
                Error(Path(node), field,
                      "'" + v.s + "' points at " + Path(target) + ", which has no " + type.component->name);
                v.ref = RefState::Null;
                return;
            }
        }
        v.ref = RefState::Node;
        v.node = target;
        // The path text is of no more use once the index is known, and shrinking gives back its
        // memory in trees that are kept.
        v.s.clear();
        v.s.shrink_to_fit();
    }

    // Walks the value and its type side by side, since the type tells which parts are references.
    // The field name grows on the way, giving error labels such as "Type.list[2].target".
    void ResolveValue(Value& v, const TypeDesc& type, int32_t node, const std::string& field) {
        switch (type.kind) {
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef:
            ResolveRef(v, type, node, field);
            break;
        case ValueKind::Record:
            for (FieldValue& f : v.fields)
                ResolveValue(f.value, *f.field->type, node, field + "." + f.field->name);
            break;
        case ValueKind::List:
            for (size_t i = 0; i < v.items.size(); ++i)
                ResolveValue(v.items[i], *type.element, node, field + "[" + std::to_string(i) + "]");
            break;
        case ValueKind::Events:
            for (size_t i = 0; i < v.events.size(); ++i) {
                EventProto& e = v.events[i];
                std::string at = field + "[" + std::to_string(i) + "]";
                // Remembered before resolving, so that the component check below runs for targets
                // resolved in this compile and not again for those that came resolved with a
                // template.
                bool wasUnresolved = e.target.ref == RefState::Unresolved;
                ResolveRef(e.target, *TypeOf<Ref<GameObject>>(), node, at + ".target");
                ResolveRef(e.objectArg, *TypeOf<Ref<GameObject>>(), node, at + ".arg");
                if (wasUnresolved && e.target.ref == RefState::Node && e.type) {
                    const auto& comps = nodes_[static_cast<size_t>(e.target.node)].components;
                    // Reported without clearing the target: the reference does name an object, it
                    // only lacks the component the call needs.
                    if (std::none_of(comps.begin(), comps.end(),
                                     [&](const ProtoComponent& c) { return c.type->IsA(*e.type); }))
                        Error(Path(node), at + ".target",
                              Path(e.target.node) + " has no " + e.type->name + " to call " + e.action->name +
                                  " on");
                }
            }
            break;
        default:
            break;
        }
    }

    void Resolve(int32_t node) {
        for (ProtoComponent& c : nodes_[static_cast<size_t>(node)].components)
            for (FieldValue& f : c.fields)
                ResolveValue(f.value, *f.field->type, node, c.type->name + "." + f.field->name);
    }

    // A template's own gaps are reported once, in its own file, not again at every instance.
    void CheckRequired() {
        for (size_t i = 0; i < nodes_.size(); ++i)
            for (ProtoComponent& c : nodes_[i].components) {
                // Components copied unchanged from a template are skipped. One that the instance
                // or an override touched has lost the mark and is examined in full, with the
                // template's fields and the new ones together.
                if (c.checked) continue;
                c.checked = true;
                for (const FieldDesc& f : c.type->fields.fields)
                    if (f.required && !c.Find(&f))
                        Error(Path(static_cast<int32_t>(i)), c.type->name + "." + f.name,
                              "missing required value (expected " + f.type->Describe() + ")");
            }
    }

    Content::State& state_;
    const Content::State::File& file_;
    Prototype& proto_;
    std::vector<ProtoNode>& nodes_;
    // Filled by Body during the walk and read by Lookup after it, so an id may be used above the
    // place where it is given.
    std::unordered_map<std::string, int32_t> ids_;
    std::vector<std::vector<int32_t>> children_;
    std::vector<int32_t> topLevel_;
};

} // namespace

// The old nodes are dropped first, so compiling into the same prototype twice does not pile up two
// trees. The TreeCompiler lives for this one call, and what remains is in `out` and in the errors
// of `state`.
void CompileTree(Content::State& state, const Content::State::File& file, const Json& roots, bool isScene,
                 Prototype& out) {
    out.file = file.name;
    out.nodes.clear();
    TreeCompiler(state, file, out).Run(roots, isScene);
}

} // namespace engine::content
