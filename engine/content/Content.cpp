#include "engine/content/Content.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_set>

#include "engine/content/Compiler.h"
#include "engine/core/World.h"
#include "engine/platform/ReadFile.h"

namespace engine {

using content::Describe;
using State = Content::State;

// Parts that are empty are left out with their colon: a fault of the whole file reads "file:
// message", a full one "file: object: field: message".
std::string ContentError::ToString() const {
    std::string out = file;
    if (!objectPath.empty()) out += ": " + objectPath;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

// Compiles on demand and keeps the result: the first request does the work and later ones return
// the same tree. The pointer belongs to the entry and holds until Compile clears the templates. A
// template that had errors still returns its tree, which may be empty, so callers check for that
// as well as for null.
const content::Prototype* State::TemplateTree(std::string_view name, const std::string& file,
                                              const std::string& objectPath) {
    auto it = templates.find(name);
    if (it == templates.end()) {
        Error(file, objectPath, "template", "no template named '" + std::string(name) + "'");
        return nullptr;
    }
    TreeEntry& e = it->second;
    // A template asked for while it is still being compiled contains itself. If A holds B and B
    // holds A, `compiling` is [A, B] when A comes up again, and the message reads "A -> B -> A".
    // The chain starts at the repeated name, leaving out templates that merely led to the loop.
    if (e.progress == Progress::Compiling) {
        std::string chain;
        auto from = std::find(compiling.begin(), compiling.end(), it->first);
        for (auto c = from; c != compiling.end(); ++c) chain += *c + " -> ";
        Error(file, objectPath, "template",
              "template '" + it->first + "' contains itself (" + chain + it->first + ")");
        return nullptr;
    }
    if (e.progress == Progress::Pending) {
        // Marked and put on the chain before the compile, which comes back into this function for
        // nested templates. Without the mark a loop would recurse without end.
        e.progress = Progress::Compiling;
        compiling.push_back(it->first);
        // Faults are told by the growth of the error list, so those of a nested template compiled
        // during this call count towards this one too.
        size_t before = errors.size();
        content::CompileTree(*this, *e.file, e.file->json["root"], false, e.tmpl->prototype());
        e.failed = errors.size() > before;
        compiling.pop_back();
        e.progress = Progress::Done;
    }
    return &e.tmpl->prototype();
}

namespace {

constexpr const char* kFileKinds =
    "\"template\" with \"root\", \"scene\" with \"objects\", \"assets\" or \"data\"";

// Reports unknown keys one by one. The callers go on indexing the file either way.
bool OnlyKeys(State& st, const State::File& f, const Json& j, std::initializer_list<const char*> keys,
              const char* what) {
    bool ok = true;
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
            std::string known;
            for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
            st.Error(f.name, "", key, "unknown key '" + key + "' of " + what + " (expected " + known + ")");
            ok = false;
        }
    }
    return ok;
}

// Where the parser is in a file, as a path of keys and indices ("root.children[2].components"), for
// the faults found while reading it: a key given twice, a number no double holds, nesting too deep.
class JsonWalk {
public:
    static constexpr int kMaxDepth = 256; // levels of objects and arrays; a layout needs a dozen

    struct Fault {
        std::string where, key, message;
    };

    // The parser's callback: true keeps the value.
    bool Event(int depth, Json::parse_event_t event, const Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            // Depth counts from 0 at the outermost value, so 256 levels pass and the next one is
            // refused. Stopping here also bounds the recursion of the passes that later walk the
            // parsed value.
            if (depth >= kMaxDepth)
                throw Fault{Where(stack_.size()), "",
                            "nested deeper than " + std::to_string(kMaxDepth) +
                                " levels of objects and arrays (is a child its own parent?)"};
            stack_.push_back({event == E::array_start, 0, {}, {}});
            break;
        case E::key: {
            Level& top = stack_.back();
            top.key = parsed.get<std::string>();
            // The parser would quietly keep one of two equal keys, so the repeat has to be caught
            // while reading. The path stops one level short, at the object itself, because the
            // innermost level already carries the repeated key.
            if (!top.keys.insert(top.key).second)
                throw Fault{Where(stack_.size() - 1), Clip(top.key),
                            "key '" + Clip(top.key) +
                                "' is given twice in the same object (only one can count)"};
            break;
        }
        case E::object_end:
        case E::array_end:
            // The closed object or array was itself a value of the level around it, so that level
            // moves on just as it does after a plain value.
            stack_.pop_back();
            Next();
            break;
        case E::value:
            Next();
            break;
        }
        return true;
    }

    // The value being read: the path to the object it is in, and its field there (its key, and its
    // index in any arrays between).
    std::string Object() const { return LastObject() == 0 ? "" : Where(LastObject() - 1); }
    // For 1e400 in {"root": {"position": [0, 1e400, 0]}} the levels are root, position and an
    // array at index 1: Object gives "root" and Field gives "position[1]".
    std::string Field() const {
        const size_t object = LastObject();
        if (object == 0) return {};
        std::string out = Clip(stack_[object - 1].key);
        for (size_t i = object; i < stack_.size(); ++i) out += "[" + std::to_string(stack_[i].index) + "]";
        return out;
    }

private:
    // One open object or array. The set of keys lives as long as its object is open, so the same
    // key in two different objects is no clash.
    struct Level {
        bool array = false;
        size_t index = 0; // an array: of the element being read
        std::string key;  // an object: of the value being read
        std::unordered_set<std::string> keys;
    };
    // Keys come from the file and can be of any length; this keeps the messages readable.
    static std::string Clip(const std::string& s) { return s.size() > 64 ? s.substr(0, 64) + "..." : s; }
    // The levels above the innermost object's value (all of them when that is not an array).
    size_t LastObject() const {
        size_t n = stack_.size();
        while (n > 0 && stack_[n - 1].array) --n;
        return n;
    }
    // Moves on only inside an array, as an object's place is set by its next key. The stack is
    // empty once the outermost value has ended.
    void Next() {
        if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
    }
    // The path that the first `levels` levels lead along; the middle of a very long one left out.
    std::string Where(size_t levels) const {
        std::string out;
        for (size_t i = 0; i < levels && i < stack_.size(); ++i) {
            const Level& l = stack_[i];
            out += l.array ? "[" + std::to_string(l.index) + "]" : (out.empty() ? "" : ".") + Clip(l.key);
        }
        // Over 240 characters, the first 80 and the last 150 are kept: the start tells the part of
        // the file and the end the exact place.
        return out.size() > 240 ? out.substr(0, 80) + " ... " + out.substr(out.size() - 150) : out;
    }
    std::vector<Level> stack_;
};

// On a fault the exception leaves the parser before anything is assigned, so f.json stays as it
// was and `parsed` stays false. Index is then not run on the file, and a later Compile tries it
// again. The range fault must be caught before the general exception it derives from. The walk
// still stands at the number then, because no event was sent for it, and so can name its place.
void Parse(State& st, State::File& f) {
    JsonWalk walk;
    try {
        f.json = Json::parse(f.text, [&](int depth, Json::parse_event_t event, Json& parsed) {
            return walk.Event(depth, event, parsed);
        });
        f.parsed = true;
    } catch (const JsonWalk::Fault& fault) {
        st.Error(f.name, fault.where, fault.key, fault.message);
    } catch (const Json::out_of_range& e) {
        // The one range fault of the parser: a number beyond what a double holds ("1e400").
        st.Error(f.name, walk.Object(), walk.Field(), std::string("number out of range: ") + e.what());
    } catch (const Json::exception& e) {
        st.Error(f.name, "", "", std::string("not valid JSON: ") + e.what());
    }
}

// The name a file's `key` gives what it defines; empty (with the fault noted) when it gives none.
std::string NameOf(State& st, const State::File& f, const char* key) {
    const Json& j = f.json;
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
        st.Error(f.name, "", key, "expected a name, got " + Describe(j[key]));
        return {};
    }
    return j[key].get<std::string>();
}

// Notes a template or scene tree defined by `f`, unless another file defined the name first.
void DefineTree(State& st, const State::File& f, std::map<std::string, State::TreeEntry, std::less<>>& into,
                const std::string& name, const char* what) {
    if (name.empty()) return;
    auto [it, fresh] = into.try_emplace(name);
    if (!fresh) {
        st.Error(f.name, "", what,
                 std::string(what) + " '" + name + "' is also defined in " + it->second.file->name);
        return;
    }
    it->second.file = &f;
    it->second.tmpl = std::make_unique<content::ContentTemplate>(name);
}

void IndexAssets(State& st, const State::File& f) {
    const Json& list = f.json["assets"];
    if (!list.is_array()) {
        st.Error(f.name, "", "assets", "expected an array of assets, got " + Describe(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& a = list[i];
        std::string at = "assets[" + std::to_string(i) + "]";
        if (!a.is_object() || !a.contains("kind") || !a["kind"].is_string() || !a.contains("name") ||
            !a["name"].is_string() || a["name"].get<std::string>().empty()) {
            st.Error(f.name, "", at, "expected an object with a \"kind\" and a \"name\", got " + Describe(a));
            continue;
        }
        const std::string kind = a["kind"].get<std::string>(), name = a["name"].get<std::string>();
        const content::AssetKind* k = content::AssetKinds::Get().Find(kind);
        if (!k) {
            st.Error(f.name, "", at + ".kind",
                     "unknown asset kind '" + kind + "' (expected one of " +
                         content::AssetKinds::Get().Names() + ")");
            continue;
        }
        auto [it, fresh] = st.assets[kind].try_emplace(name);
        if (!fresh) {
            st.Error(f.name, "", at + ".name",
                     kind + " '" + name + "' is also defined in " + it->second.file->name);
            continue;
        }
        it->second = {&f, &a, k, k->make(name)};
    }
}

void IndexData(State& st, const State::File& f) {
    const Json& entries = f.json["data"];
    if (!entries.is_object()) {
        st.Error(f.name, "", "data", "expected an object of data entries by name, got " + Describe(entries));
        return;
    }
    for (const auto& [name, entry] : entries.items()) {
        if (!entry.is_object() || !entry.contains("value")) {
            st.Error(f.name, "data '" + name + "'", "value",
                     "missing required value (expected {\"type\", \"value\"})");
            continue;
        }
        for (const auto& [key, value] : entry.items())
            if (key != "type" && key != "value")
                st.Error(f.name, "data '" + name + "'", key,
                         "unknown key '" + key + "' of a data entry (expected type, value)");
        auto [it, fresh] = st.data.try_emplace(name);
        if (!fresh) {
            st.Error(f.name, "data '" + name + "'", "",
                     "data entry '" + name + "' is also defined in " + it->second.file->name);
            continue;
        }
        it->second = {&f, &entry["value"]};
    }
}

// Notes what a file defines; the definitions are compiled once every file is known.
void Index(State& st, const State::File& f) {
    const Json& j = f.json;
    if (!j.is_object()) {
        st.Error(f.name, "", "",
                 "expected an object with " + std::string(kFileKinds) + ", got " + Describe(j));
        return;
    }
    if (j.contains("template")) {
        OnlyKeys(st, f, j, {"template", "root"}, "a template file");
        if (!j.contains("root"))
            st.Error(f.name, "", "root", "missing required value (expected the root object)");
        else
            DefineTree(st, f, st.templates, NameOf(st, f, "template"), "template");
    } else if (j.contains("scene")) {
        OnlyKeys(st, f, j, {"scene", "objects"}, "a scene file");
        if (!j.contains("objects"))
            st.Error(f.name, "", "objects", "missing required value (expected an array of objects)");
        else
            DefineTree(st, f, st.scenes, NameOf(st, f, "scene"), "scene");
    } else if (j.contains("assets")) {
        OnlyKeys(st, f, j, {"assets"}, "an asset file");
        IndexAssets(st, f);
    } else if (j.contains("data")) {
        OnlyKeys(st, f, j, {"data"}, "a data file");
        IndexData(st, f);
    } else {
        st.Error(f.name, "", "", "expected an object with " + std::string(kFileKinds));
    }
}

// --- Checks over the whole set ----------------------------------------------------------------------

// Every template a value names, with the field it is in.
void TemplatesIn(const content::Value& v, const std::string& field,
                 std::vector<std::pair<const Template*, std::string>>& out) {
    // Goes down through lists and records and builds the field's name on the way, such as
    // "Type.waves[1].prefab". Unset template values are passed over.
    if (v.kind == ValueKind::Template && v.ptr) out.emplace_back(static_cast<const Template*>(v.ptr), field);
    for (size_t i = 0; i < v.items.size(); ++i)
        TemplatesIn(v.items[i], field + "[" + std::to_string(i) + "]", out);
    for (const content::FieldValue& f : v.fields) TemplatesIn(f.value, field + "." + f.field->name, out);
}

// A template that spawns a template that ... spawns the first one again never stops spawning: a
// bomb whose explosion is the bomb. Each such loop is reported once, where it closes.
void CheckSpawnLoops(State& st) {
    // Something in template t, at this object and field, names the template `to`. The place is
    // kept so that a loop can be reported where its last step is written.
    struct Edge {
        const Template* to;
        std::string objectPath, field;
    };
    std::map<const Template*, std::pair<const std::string*, const State::TreeEntry*>> byTemplate;
    for (const auto& [name, t] : st.templates) byTemplate[t.tmpl.get()] = {&name, &t};
    std::map<const Template*, std::vector<Edge>> edges;
    for (const auto& [name, t] : st.templates) {
        const content::Prototype& p = t.tmpl->prototype();
        for (size_t i = 0; i < p.nodes.size(); ++i)
            for (const content::ProtoComponent& c : p.nodes[i].components)
                for (const content::FieldValue& f : c.fields) {
                    std::vector<std::pair<const Template*, std::string>> found;
                    TemplatesIn(f.value, c.type->name + "." + f.field->name, found);
                    // A field that names a template counts as spawning it, whatever its component
                    // does with it. Templates from outside this store have no tree here to follow
                    // and are dropped.
                    for (auto& [to, field] : found)
                        if (byTemplate.count(to))
                            edges[t.tmpl.get()].push_back({to, p.PathOf(static_cast<int32_t>(i)), field});
                }
    }
    // Unseen must stay first: the map gives a template it has not met the value 0. Open means the
    // template is on the current chain, Closed that all it leads to has been followed.
    enum Mark { Unseen, Open, Closed };
    std::map<const Template*, Mark> marks;
    std::vector<const Template*> chain;
    // Follows the edges depth first. Meeting an Open template closes a loop: if A names B and B
    // names A, visiting A and then B finds A open and reports "A -> B -> A" in B's file. A Closed
    // template is not entered again, since loops through it have been found already.
    std::function<void(const Template*)> visit = [&](const Template* t) {
        marks[t] = Open;
        chain.push_back(t);
        // The deeper visits may add entries to `edges` while this loop runs over one of its lists.
        // That works because a std::map leaves its other elements in place on insertion; a
        // container that moves them would break the loop.
        for (const Edge& e : edges[t]) {
            Mark m = marks[e.to];
            if (m == Open) {
                std::string loop;
                for (auto c = std::find(chain.begin(), chain.end(), e.to); c != chain.end(); ++c)
                    loop += *byTemplate[*c].first + " -> ";
                loop += *byTemplate[e.to].first;
                st.Error(byTemplate[t].second->file->name, e.objectPath, e.field,
                         "template '" + *byTemplate[e.to].first + "' spawns itself without end (" + loop +
                             ")");
            } else if (m == Unseen) {
                visit(e.to);
            }
        }
        chain.pop_back();
        marks[t] = Closed;
    };
    for (const auto& [name, t] : st.templates)
        if (marks[t.tmpl.get()] == Unseen) visit(t.tmpl.get());
}

// Components of a derived type count as well, so a rule written for a base type covers its
// descendants.
bool Has(const content::ProtoNode& n, const ComponentType& type) {
    return std::any_of(n.components.begin(), n.components.end(),
                       [&](const content::ProtoComponent& c) { return c.type->IsA(type); });
}

// Calls `each(entry, prototype)` for every template and then every scene.
template <typename Each> void ForEachTree(State& st, Each&& each) {
    for (auto& [name, t] : st.templates) each(t, t.tmpl->prototype());
    for (auto& [name, s] : st.scenes) each(s, s.tmpl->prototype());
}

// Objects with a component that needs a layer are on it.
void CheckLayers(State& st, const ContentRules::Layer& rule) {
    const ComponentType* type = Registry::Get().FindComponent(rule.component);
    if (!type) return;
    ForEachTree(st, [&](const State::TreeEntry& t, const content::Prototype& p) {
        for (size_t i = 0; i < p.nodes.size(); ++i)
            if (p.nodes[i].layer != rule.layer && Has(p.nodes[i], *type))
                st.Error(t.file->name, p.PathOf(static_cast<int32_t>(i)), "layer",
                         "an object with a " + rule.component + " must be on layer " +
                             std::to_string(rule.layer) + ", not " + std::to_string(p.nodes[i].layer));
    });
}

// A timed moment has a time or a target to watch, or it never comes.
void CheckMoments(State& st, const ContentRules::Moment& rule) {
    const ComponentType* type = Registry::Get().FindComponent(rule.component);
    if (!type) return;
    ForEachTree(st, [&](const State::TreeEntry& t, const content::Prototype& p) {
        for (size_t i = 0; i < p.nodes.size(); ++i)
            for (const content::ProtoComponent& c : p.nodes[i].components) {
                if (!c.type->IsA(*type)) continue;
                bool timed = false;
                bool watched = false;
                for (const content::FieldValue& f : c.fields) {
                    if (f.field->name == rule.clock) timed = f.value.f >= 0;
                    if (f.field->name == rule.watch) watched = f.value.ref != content::RefState::Null;
                }
                if (!timed && !watched)
                    st.Error(t.file->name, p.PathOf(static_cast<int32_t>(i)), rule.component,
                             "a moment that never comes: give it " + rule.clock + " (0 or more) or a " +
                                 rule.watch + " target");
            }
    });
}

// The templates the level list's field names, in every tree that has the list.
std::set<const Template*> ListedLevels(State& st, const ComponentType& listType,
                                       const std::string& listField) {
    std::set<const Template*> levels;
    ForEachTree(st, [&](const State::TreeEntry&, const content::Prototype& p) {
        for (const content::ProtoNode& n : p.nodes)
            for (const content::ProtoComponent& c : n.components)
                if (c.type->IsA(listType))
                    for (const content::FieldValue& f : c.fields)
                        if (f.field->name == listField) {
                            std::vector<std::pair<const Template*, std::string>> found;
                            TemplatesIn(f.value, "", found);
                            for (auto& [level, field] : found) levels.insert(level);
                        }
    });
    return levels;
}

// A level can end (its root has the level's root component), can be won (it has an enabled target)
// and hides nothing behind a scale of 0.
void CheckLevel(State& st, const std::string& name, const State::TreeEntry& t, const ComponentType* rootType,
                const std::vector<const ComponentType*>& targetTypes) {
    const ContentRules& rules = st.rules;
    const content::Prototype& p = t.tmpl->prototype();
    if (p.nodes.empty()) return; // its own errors say why
    const std::string root = p.PathOf(0);
    if (rootType && !Has(p.nodes[0], *rootType))
        st.Error(t.file->name, root, "components",
                 "level '" + name + "' has no " + rules.levelRoot + " on its root: it can never end");
    bool target = false;
    for (const content::ProtoNode& n : p.nodes) {
        for (const content::ProtoComponent& c : n.components)
            for (const ComponentType* type : targetTypes) target |= c.enabled && c.type->IsA(*type);
    }
    if (!targetTypes.empty() && !target) {
        std::string list;
        for (const std::string& n : rules.targets) list += (list.empty() ? "" : ", ") + n;
        st.Error(t.file->name, root, "children",
                 "level '" + name + "' has no targets (no " + list + "): it can never be won");
    }
    for (size_t i = 0; i < p.nodes.size(); ++i) {
        const vec3 s = p.nodes[i].scale;
        if (s.x == 0 || s.y == 0 || s.z == 0)
            st.Error(t.file->name, p.PathOf(static_cast<int32_t>(i)), "scale",
                     "a scale of 0 in a level hides the object and all below it where nothing can reach it");
    }
}

// Every level the level list names can be played.
void CheckLevels(State& st) {
    const ContentRules& rules = st.rules;
    const Registry& registry = Registry::Get();
    const size_t dot = rules.levelList.find('.');
    if (dot == std::string::npos) return;
    const ComponentType* listType = registry.FindComponent(rules.levelList.substr(0, dot));
    const std::string listField = rules.levelList.substr(dot + 1);
    const ComponentType* rootType = registry.FindComponent(rules.levelRoot);
    std::vector<const ComponentType*> targetTypes;
    for (const std::string& name : rules.targets)
        if (const ComponentType* t = registry.FindComponent(name)) targetTypes.push_back(t);
    if (!listType) return;
    std::set<const Template*> levels = ListedLevels(st, *listType, listField);
    if (levels.empty() && !rules.mainScene.empty())
        st.Error(rules.mainSceneFile, "", "",
                 "no " + rules.levelList + " names a level: there is nothing to play");
    for (auto& [name, t] : st.templates)
        if (levels.count(t.tmpl.get())) CheckLevel(st, name, t, rootType, targetTypes);
}

// The game's own rules: the layers its components need, and levels that can be won.
void CheckRules(State& st) {
    const ContentRules& rules = st.rules;
    if (!rules.mainScene.empty() && !st.scenes.count(rules.mainScene))
        st.Error(rules.mainSceneFile, "", "",
                 "no scene named '" + rules.mainScene +
                     "': the game starts in it (a missing or damaged file)");
    for (const ContentRules::Layer& rule : rules.layers) CheckLayers(st, rule);
    for (const ContentRules::Moment& rule : rules.moments) CheckMoments(st, rule);
    CheckLevels(st);
}

} // namespace

// --- The store ------------------------------------------------------------------------------------

Content::Content() : state_(std::make_unique<State>()) {}
// Defined here, where Compiler.h makes State complete, because unique_ptr needs the whole type to
// destroy it.
Content::~Content() = default;

// Stores the text and nothing more; it is parsed by the next Compile. Files are held by pointer so
// that their addresses stay the same when the list grows, as the index entries point at them.
void Content::AddFile(std::string name, std::string text) {
    auto f = std::make_unique<State::File>();
    f->name = std::move(name);
    f->text = std::move(text);
    state_->files.push_back(std::move(f));
}

bool Content::LoadDirectory(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        state_->Error(dir.generic_string(), "", "", "no such content folder");
        return false;
    }
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        // Anything named .json is read, so that a FIFO, a device or a folder there is named, not skipped.
        if (entry.path().extension() == ".json") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    if (paths.empty()) state_->Error(dir.generic_string(), "", "", "holds no content files (.json)");
    // The models are binary files: only their names matter here (the renderer reads them).
    state_->modelFiles.clear();
    state_->modelsListed = true;
    fs::path models = dir / "models";
    if (fs::is_directory(models, ec))
        for (const auto& entry : fs::directory_iterator(models, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".glb")
                state_->modelFiles.insert(entry.path().stem().string());
    for (const fs::path& p : paths) {
        std::string text;
        platform::FileRead read = platform::ReadFileBounded(p, text, platform::kMaxContentFileBytes);
        std::string name = p.lexically_relative(dir).generic_string();
        if (!read.ok())
            state_->Error(name, "", "", read.error);
        else
            AddFile(std::move(name), std::move(text));
    }
    return Compile() && state_->errors.empty();
}

// Can be run again after more files are added: the results are built anew, while files, rules and
// earlier errors stay. Clearing destroys the old templates, scenes and entries, so pointers from
// FindTemplate or FindScene, and scenes registered in a World, must not be used past this call.
bool Content::Compile() {
    State& st = *state_;
    st.templates.clear();
    st.scenes.clear();
    st.data.clear();
    st.assets.clear();
    st.sceneRefs.clear();
    st.modelUses.clear();
    size_t before = st.errors.size();

    // A file already parsed keeps its JSON and is only indexed again.
    for (auto& f : st.files)
        if (!f->parsed) Parse(st, *f);
    for (auto& f : st.files)
        if (f->parsed) Index(st, *f);

    // Assets first (templates name them), each made before any is filled in.
    for (auto& [kind, byName] : st.assets)
        for (auto& [name, a] : byName) {
            content::ReadAssetFields(st, *a.file, kind + " '" + name + "'", *a.json, *a.kind->fields,
                                     a.asset.get());
            a.kind->publish(name, a.asset);
        }
    for (auto& [name, d] : st.data) content::CheckData(st, *d.file, name, d.file->json["data"][name]);
    // Each template is compiled even if nothing uses it, so its faults show up too. Those that an
    // earlier one contained are done by now and return at once.
    for (auto& [name, t] : st.templates) st.TemplateTree(name, t.file->name, "");
    for (auto& [name, s] : st.scenes) {
        // Compiled directly, without the progress marks that templates need, because "template"
        // looks up templates only and so no tree can contain a scene.
        content::CompileTree(st, *s.file, s.file->json["objects"], true, s.tmpl->prototype());
        s.tmpl->prototype().name = name;
        s.progress = State::Progress::Done;
    }
    for (auto& [name, t] : st.templates) t.tmpl->prototype().name = name;
    CheckSpawnLoops(st);
    CheckRules(st);

    // References into the running scene must name an object some scene file makes.
    std::set<std::string> scenePaths;
    for (auto& [name, s] : st.scenes) {
        const content::Prototype& p = s.tmpl->prototype();
        for (size_t i = 0; i < p.nodes.size(); ++i) scenePaths.insert(p.PathOf(static_cast<int32_t>(i)));
    }
    // Waits until all the scenes are compiled, since the object may be made by another file than
    // the one naming it. The path must match in full.
    for (const State::SceneRefUse& use : st.sceneRefs)
        if (!scenePaths.count(use.path))
            st.Error(use.file, use.objectPath, use.field,
                     "dangling reference: no scene file makes an object at " + use.path);
    if (st.modelsListed)
        for (const State::ModelUse& use : st.modelUses)
            if (!st.modelFiles.count(use.name))
                st.Error(use.file, use.objectPath, use.field,
                         "no model named '" + use.name + "' (models/" + use.name + ".glb)");
    // Errors from before this call do not make it fail.
    return st.errors.size() == before;
}

// Takes effect at the next Compile, so set the rules before loading.
void Content::SetRules(ContentRules rules) {
    state_->rules = std::move(rules);
}

const std::vector<ContentError>& Content::errors() const {
    return state_->errors;
}

std::string Content::ErrorReport() const {
    std::string out;
    for (const ContentError& e : state_->errors) out += e.ToString() + "\n";
    return out;
}

size_t Content::fileCount() const {
    return state_->files.size();
}

// The template stays owned by the store. One that compiled with errors is returned as well, so
// check the result of Compile before building from it.
const Template* Content::FindTemplate(std::string_view name) const {
    auto it = state_->templates.find(name);
    return it == state_->templates.end() ? nullptr : it->second.tmpl.get();
}

const Template* Content::FindScene(std::string_view name) const {
    auto it = state_->scenes.find(name);
    return it == state_->scenes.end() ? nullptr : it->second.tmpl.get();
}

std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, t] : state_->templates) out.push_back(name);
    return out;
}

std::vector<std::string> Content::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : state_->scenes) out.push_back(name);
    return out;
}

// The pointer has no type: the caller must cast it to the type that belongs to the kind. The store
// keeps the asset alive through its own shared pointer until the next Compile.
void* Content::FindAsset(std::string_view kind, std::string_view name) const {
    auto k = state_->assets.find(kind);
    if (k == state_->assets.end()) return nullptr;
    auto a = k->second.find(name);
    return a == k->second.end() ? nullptr : a->second.asset.get();
}

void Content::RegisterScenes(World& world) const {
    for (const auto& [name, s] : state_->scenes) {
        const content::ContentTemplate* scene = s.tmpl.get();
        // The function keeps a bare pointer to the compiled scene, so this Content must outlive
        // its use by the world and must not be compiled again meanwhile.
        world.RegisterScene(name, [scene](World& w) { scene->Build(w, nullptr); });
    }
}

} // namespace engine
