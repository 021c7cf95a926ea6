#include "engine/content/Content.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/Compiler.h"
#include "engine/core/World.h"

namespace engine {

using content::Describe;
using State = Content::State;

std::string ContentError::ToString() const {
    std::string out = file;
    if (!objectPath.empty()) out += ": " + objectPath;
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

const content::Prototype* State::TemplateTree(std::string_view name, const std::string& file,
                                              const std::string& objectPath) {
    auto it = templates.find(name);
    if (it == templates.end()) {
        Error(file, objectPath, "template", "no template named '" + std::string(name) + "'");
        return nullptr;
    }
    TreeEntry& e = it->second;
    if (e.progress == Progress::Compiling) {
        std::string chain;
        auto from = std::find(compiling.begin(), compiling.end(), it->first);
        for (auto c = from; c != compiling.end(); ++c) chain += *c + " -> ";
        Error(file, objectPath, "template",
              "template '" + it->first + "' contains itself (" + chain + it->first + ")");
        return nullptr;
    }
    if (e.progress == Progress::Pending) {
        e.progress = Progress::Compiling;
        compiling.push_back(it->first);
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

// Notes what a file defines; the definitions are compiled once every file is known.
void Index(State& st, const State::File& f) {
    const Json& j = f.json;
    if (!j.is_object()) {
        st.Error(f.name, "", "",
                 "expected an object with " + std::string(kFileKinds) + ", got " + Describe(j));
        return;
    }
    auto named = [&](const char* key) -> std::string {
        if (!j[key].is_string() || j[key].get<std::string>().empty()) {
            st.Error(f.name, "", key, "expected a name, got " + Describe(j[key]));
            return {};
        }
        return j[key].get<std::string>();
    };
    auto define = [&](std::map<std::string, State::TreeEntry, std::less<>>& into, const std::string& name,
                      const char* what) {
        if (name.empty()) return;
        auto [it, fresh] = into.try_emplace(name);
        if (!fresh) {
            st.Error(f.name, "", what,
                     std::string(what) + " '" + name + "' is also defined in " + it->second.file->name);
            return;
        }
        it->second.file = &f;
        it->second.tmpl = std::make_unique<content::ContentTemplate>(name);
    };
    if (j.contains("template")) {
        OnlyKeys(st, f, j, {"template", "root"}, "a template file");
        if (!j.contains("root"))
            st.Error(f.name, "", "root", "missing required value (expected the root object)");
        else
            define(st.templates, named("template"), "template");
    } else if (j.contains("scene")) {
        OnlyKeys(st, f, j, {"scene", "objects"}, "a scene file");
        if (!j.contains("objects"))
            st.Error(f.name, "", "objects", "missing required value (expected an array of objects)");
        else
            define(st.scenes, named("scene"), "scene");
    } else if (j.contains("assets")) {
        OnlyKeys(st, f, j, {"assets"}, "an asset file");
        const Json& list = j["assets"];
        if (!list.is_array()) {
            st.Error(f.name, "", "assets", "expected an array of assets, got " + Describe(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& a = list[i];
            std::string at = "assets[" + std::to_string(i) + "]";
            if (!a.is_object() || !a.contains("kind") || !a["kind"].is_string() || !a.contains("name") ||
                !a["name"].is_string() || a["name"].get<std::string>().empty()) {
                st.Error(f.name, "", at,
                         "expected an object with a \"kind\" and a \"name\", got " + Describe(a));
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
    } else if (j.contains("data")) {
        OnlyKeys(st, f, j, {"data"}, "a data file");
        const Json& entries = j["data"];
        if (!entries.is_object()) {
            st.Error(f.name, "", "data",
                     "expected an object of data entries by name, got " + Describe(entries));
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
    } else {
        st.Error(f.name, "", "", "expected an object with " + std::string(kFileKinds));
    }
}

} // namespace

// --- The store ------------------------------------------------------------------------------------

Content::Content() : state_(std::make_unique<State>()) {}
Content::~Content() = default;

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
        if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    // The models are binary files: only their names matter here (the renderer reads them).
    state_->modelFiles.clear();
    state_->modelsListed = true;
    fs::path models = dir / "models";
    if (fs::is_directory(models, ec))
        for (const auto& entry : fs::directory_iterator(models, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".glb")
                state_->modelFiles.insert(entry.path().stem().string());
    for (const fs::path& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string name = fs::relative(p, dir, ec).generic_string();
        if (!in)
            state_->Error(name, "", "", "cannot be read");
        else
            AddFile(std::move(name), text.str());
    }
    return Compile() && state_->errors.empty();
}

bool Content::Compile() {
    State& st = *state_;
    st.templates.clear();
    st.scenes.clear();
    st.data.clear();
    st.assets.clear();
    st.sceneRefs.clear();
    st.modelUses.clear();
    size_t before = st.errors.size();

    for (auto& f : st.files) {
        if (f->parsed) continue;
        try {
            f->json = Json::parse(f->text);
            f->parsed = true;
        } catch (const Json::parse_error& e) {
            st.Error(f->name, "", "", std::string("not valid JSON: ") + e.what());
        }
    }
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
    for (auto& [name, t] : st.templates) st.TemplateTree(name, t.file->name, "");
    for (auto& [name, s] : st.scenes) {
        content::CompileTree(st, *s.file, s.file->json["objects"], true, s.tmpl->prototype());
        s.tmpl->prototype().name = name;
        s.progress = State::Progress::Done;
    }
    for (auto& [name, t] : st.templates) t.tmpl->prototype().name = name;

    // References into the running scene must name an object some scene file makes.
    std::set<std::string> scenePaths;
    for (auto& [name, s] : st.scenes) {
        const content::Prototype& p = s.tmpl->prototype();
        for (size_t i = 0; i < p.nodes.size(); ++i) scenePaths.insert(p.PathOf(static_cast<int32_t>(i)));
    }
    for (const State::SceneRefUse& use : st.sceneRefs)
        if (!scenePaths.count(use.path))
            st.Error(use.file, use.objectPath, use.field,
                     "dangling reference: no scene file makes an object at " + use.path);
    if (st.modelsListed)
        for (const State::ModelUse& use : st.modelUses)
            if (!st.modelFiles.count(use.name))
                st.Error(use.file, use.objectPath, use.field,
                         "no model named '" + use.name + "' (models/" + use.name + ".glb)");
    return st.errors.size() == before;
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

void* Content::FindAsset(std::string_view kind, std::string_view name) const {
    auto k = state_->assets.find(kind);
    if (k == state_->assets.end()) return nullptr;
    auto a = k->second.find(name);
    return a == k->second.end() ? nullptr : a->second.asset.get();
}

void Content::RegisterScenes(World& world) const {
    for (const auto& [name, s] : state_->scenes) {
        const content::ContentTemplate* scene = s.tmpl.get();
        world.RegisterScene(name, [scene](World& w) { scene->Build(w, nullptr); });
    }
}

} // namespace engine
