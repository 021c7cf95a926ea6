#pragma once
// The content store: the game's authored data files (scenes, templates, level layouts, themes and
// tables, assets), read once, checked as a whole and kept as compiled object trees.
//
//     engine::Content content;
//     if (!content.LoadDirectory("content")) { /* content.ErrorReport() lists every problem */ }
//     content.RegisterScenes(world);              // World::LoadScene("Main") builds the scene file
//     world.Instantiate(*content.FindTemplate("Bunker"));
//
// The format is described in content/README.md. Templates and scenes live as long as the store;
// the store must outlive every world that loads its scenes or holds its TemplateRefs.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Template.h"

namespace engine {

class World;

// --- Errors ---------------------------------------------------------------------------------------
// One problem found in the content: where it is and what was expected there.
struct ContentError {
    std::string file;       // as given to the store, relative to the content folder
    std::string objectPath; // "/Root/Child"; empty for a problem of the file itself
    std::string field;      // "BunkerController.health", "position"; empty when not about a field
    std::string message;
    std::string ToString() const; // "file: /Root/Child: Type.field: message"
};

// --- The game's rules -----------------------------------------------------------------------------
// What the files must keep beyond their fields' types, for a game that plays. Set before Compile().
struct ContentRules {
    // An object carrying `component` must be on `layer` (a bomb on another layer meets what it must
    // not, or nothing at all).
    struct Layer {
        std::string component;
        int32_t layer = 0;
    };
    std::vector<Layer> layers;
    // The templates that `levelList` ("Type.field", a list of templates) names are levels: each has
    // `levelRoot` on its root and at least one enabled component of `targets` below it, or it can
    // never be won.
    std::string levelList;
    std::string levelRoot;
    std::vector<std::string> targets;
    // The scene the game starts in, and the file that makes it: content without it cannot run, nor can
    // content whose `levelList` names no level at all.
    std::string mainScene;
    std::string mainSceneFile;
    // An object carrying `component` acts at a time (its float field `clock`, in seconds; below 0:
    // none) or when the object its reference field `watch` names falls: with neither it never does.
    struct Moment {
        std::string component;
        std::string clock;
        std::string watch;
    };
    std::vector<Moment> moments;
};

// --- The store ------------------------------------------------------------------------------------
class Content {
public:
    Content();
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // --- Loading ----------------------------------------------------------------------------------
    // Reads every .json file under `dir` (recursively, in name order) and compiles them.
    bool LoadDirectory(const std::filesystem::path& dir);
    // Adds one file's text under a name, for tools and tests; Compile() reads what was added.
    void AddFile(std::string name, std::string text);
    // Parses and checks every added file, makes the assets and the templates; true without errors.
    // Whatever compiled cleanly stays usable after errors elsewhere. Compiling again (after adding
    // files) replaces every template and scene made before: worlds must drop them first.
    bool Compile();
    // The game's rules, checked by every Compile() from now on.
    void SetRules(ContentRules rules);
    const std::vector<ContentError>& errors() const;
    std::string ErrorReport() const; // one error a line
    size_t fileCount() const;

    // --- Lookup -----------------------------------------------------------------------------------
    const Template* FindTemplate(std::string_view name) const;
    const Template* FindScene(std::string_view name) const;
    std::vector<std::string> templateNames() const;
    std::vector<std::string> sceneNames() const;
    void* FindAsset(std::string_view kind, std::string_view name) const;
    template <class A> A* FindAsset(std::string_view name) const {
        return static_cast<A*>(FindAsset(AssetTraits<A>::kKind, name));
    }

    // --- Scenes -----------------------------------------------------------------------------------
    // Registers every scene file with the world under the scene's name, so that LoadScene and
    // ReloadActiveScene rebuild it from its compiled tree.
    void RegisterScenes(World& world) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace engine
