#pragma once
// Inside the content store: the files as parsed, what each file defines, and the compiler that turns
// one tree file (a template or a scene) into a Prototype. Only the content library includes this.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/AssetKinds.h"
#include "engine/content/Content.h"
#include "engine/content/Prototype.h"

namespace engine {

using Json = nlohmann::ordered_json;

struct Content::State {
    // The JSON value's move and destruction do not throw; the check cannot see that through the
    // library's own helpers.
    struct File { // NOLINT(bugprone-exception-escape)
        std::string name;
        std::string text;
        Json json;
        bool parsed = false;
    };
    enum class Progress { Pending, Compiling, Done };
    struct TreeEntry {
        const File* file = nullptr;
        std::unique_ptr<content::ContentTemplate> tmpl;
        Progress progress = Progress::Pending;
        bool failed = false;
    };
    struct DataEntry {
        const File* file = nullptr;
        const Json* value = nullptr;
    };
    struct AssetEntry {
        const File* file = nullptr;
        const Json* json = nullptr;
        const content::AssetKind* kind = nullptr;
        std::shared_ptr<void> asset;
    };
    // A reference to an object of the running scene, checked against the scene files at the end.
    struct SceneRefUse {
        std::string file, objectPath, field, path;
    };

    std::vector<std::unique_ptr<File>> files;
    std::map<std::string, TreeEntry, std::less<>> templates;
    std::map<std::string, TreeEntry, std::less<>> scenes;
    std::map<std::string, DataEntry, std::less<>> data;
    std::map<std::string, std::map<std::string, AssetEntry, std::less<>>, std::less<>>
        assets;                         // by kind, name
    std::vector<std::string> compiling; // the chain of templates being compiled, for cycles
    std::vector<SceneRefUse> sceneRefs;
    // Model parts name a file of the folder's models/ (NAME.glb); checked once the folder is listed.
    struct ModelUse {
        std::string file, objectPath, field, name;
    };
    std::vector<ModelUse> modelUses;
    std::set<std::string, std::less<>> modelFiles;
    bool modelsListed = false; // only a loaded folder has a models/ to check against
    std::vector<ContentError> errors;
    ContentRules rules;

    void Error(std::string file, std::string objectPath, std::string field, std::string message) {
        errors.push_back({std::move(file), std::move(objectPath), std::move(field), std::move(message)});
    }
    // The compiled tree of a template, compiling it first if needed; nullptr when there is none.
    const content::Prototype* TemplateTree(std::string_view name, const std::string& file,
                                           const std::string& objectPath);
};

namespace content {

// Describes a JSON value for "expected X, got Y" messages: `string "abc"`, `number 1.5`, `object`.
std::string Describe(const Json& j);

// Compiles the tree of one template file or scene file into `out`.
void CompileTree(Content::State& state, const Content::State::File& file, const Json& roots, bool isScene,
                 Prototype& out);

// An asset's fields (no references allowed), written into the asset.
void ReadAssetFields(Content::State& state, const Content::State::File& file, const std::string& where,
                     const Json& entry, const RecordDesc& record, void* asset);
// A data entry with a declared record type, checked on its own (entries are read again where used).
void CheckData(Content::State& state, const Content::State::File& file, const std::string& name,
               const Json& entry);

} // namespace content
} // namespace engine
