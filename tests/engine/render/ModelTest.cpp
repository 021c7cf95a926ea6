// The content's models: every file reads, every model a template names exists, and each one
// draws as a solid silhouette in an offscreen frame (skipped where the machine has no GL).

#include "engine/platform/window/Window.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace engine::render {
using namespace engine::platform;
namespace {

namespace fs = std::filesystem;
// The macro must expand to a string literal, since the render test joins "/fonts" to it by literal
// concatenation.
const fs::path kContent = SKYRAID_CONTENT_DIR;

// Every model name a part of a template, a level or a scene asks for.
void CollectModelNames(const nlohmann::json& j, std::set<std::string>& out) {
    // An object gives up its own "model" string and is then walked member by member, so parts
    // nested at any depth are found. A "model" that is not a string is not recorded but is still
    // searched. The set drops repeated names.
    if (j.is_object()) {
        auto it = j.find("model");
        if (it != j.end() && it->is_string()) out.insert(it->get<std::string>());
        for (const auto& item : j.items()) CollectModelNames(item.value(), out);
    } else if (j.is_array()) {
        for (const auto& item : j) CollectModelNames(item, out);
    }
}

// Malformed JSON makes parse() throw, which fails the test that called this.
std::set<std::string> NamedModels() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kContent))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            CollectModelNames(nlohmann::json::parse(in), names);
        }
    return names;
}

TEST(ModelLibraryTest, ShippedModelsAllReadAndEveryNamedModelExists) {
    ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFolder(kContent / "models", error)) << error;
    EXPECT_GE(library.Count(), 30);
    std::set<std::string> named = NamedModels();
    EXPECT_GE(named.size(), 20u) << "the templates should be drawn with models";
    // Find() gives a negative index for an unknown name, so zero is already a valid model.
    for (const std::string& name : named) EXPECT_GE(library.Find(name), 0) << "no model file for " << name;
    for (int m = 0; m < library.Count(); ++m) {
        ModelStats stats = library.Stats(m);
        EXPECT_GT(stats.triangles, 4) << library.Name(m);
        EXPECT_LT(stats.triangles, 5000) << library.Name(m) << " is no low-poly model";
    }
}

TEST(ModelLibraryTest, ModelsTogetherStayUnderHalfAMegabyte) {
    std::uintmax_t bytes = 0;
    // The limit works out at 512,000 bytes for the folder's direct entries.
    for (const auto& entry : fs::directory_iterator(kContent / "models")) bytes += entry.file_size();
    // Uncompressed; the browser download compresses them further.
    EXPECT_LT(bytes, 500u * 1024u);
}

TEST(ModelLibraryTest, BadFilesAreNamedAndTheGoodOnesKept) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("skyraid-models-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(kContent / "models" / "Tank.glb", dir / "Tank.glb", fs::copy_options::overwrite_existing);
    struct Case {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"Text.glb", "this is not a model"},
        {"Empty.glb", ""},
    };
    // A real file cut short in its binary chunk.
    std::ifstream in(kContent / "models" / "Humvee.glb", std::ios::binary);
    std::string humvee((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Ensures that the half written below holds at least 100 bytes, so it is a truncated model and
    // not another nearly empty file.
    ASSERT_GT(humvee.size(), 200u);
    // Each temporary stream is flushed and closed at the end of its statement, so the bytes are on
    // disk before LoadFolder() reads them.
    for (const Case& c : cases) std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
    std::ofstream(dir / "Cut.glb", std::ios::binary) << humvee.substr(0, humvee.size() / 2);

    ModelLibrary library;
    std::string error;
    // One bad file makes the result false, yet loading goes on: all three bad files must be named
    // in the one error string, and Tank must still be found.
    EXPECT_FALSE(library.LoadFolder(dir, error));
    for (const char* name : {"Text.glb", "Empty.glb", "Cut.glb"})
        EXPECT_NE(error.find(name), std::string::npos) << name << " not named in: " << error;
    EXPECT_EQ(library.Count(), 1);
    EXPECT_GE(library.Find("Tank"), 0);
    fs::remove_all(dir);
}

TEST(ModelLibraryTest, AFolderThatIsNotThereHoldsNoModels) {
    ModelLibrary library;
    std::string error;
    // A missing folder counts as an empty one, not as an error.
    EXPECT_TRUE(library.LoadFolder(kContent / "no-such-folder", error));
    EXPECT_EQ(library.Count(), 0);
    EXPECT_EQ(library.Find("Tank"), -1);
}

// Each model alone in front of the camera: enough of the frame must be covered by it.
TEST(ModelRenderTest, EveryNamedModelDrawsASilhouette) {
    // The final 0 leaves a driver already chosen in the environment in place. This has to come
    // before SDL's video start-up, which reads the variable.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    // The shared library has to be the one loaded: the draw list carries only a mesh index, and
    // nothing here hands the renderer a library of its own.
    ModelLibrary& library = ModelLibrary::Shared();
    std::string error;
    ASSERT_TRUE(library.LoadFolder(kContent / "models", error)) << error;
    WindowDesc desc = OffscreenWindow(160, 160);
    auto window = OpenWindow(desc, error);
    if (!window) GTEST_SKIP() << "no display or GL available here: " << error;
    Renderer renderer;
    ASSERT_TRUE(renderer.Init({window->Api() == GlApi::Es30, SKYRAID_CONTENT_DIR "/fonts"}, error)) << error;
    for (const std::string& name : NamedModels()) {
        int model = library.Find(name);
        ASSERT_GE(model, 0) << name;
        DrawList list;
        window->DrawableSize(list.width, list.height);
        list.fog.enabled = false;
        // Without shadows the model is drawn once, which the draw call count at the end of the
        // loop relies on.
        list.shadows.enabled = false;
        list.camera.position = {0, 0, -12};
        // Distance of the farthest vertex from the origin. The small starting value keeps the
        // division below from being by zero if a mesh has no extent.
        float reach = 0.01f;
        for (const MeshVertex& v : library.Mesh(model).vertices)
            reach = std::max(reach, glm::length(v.position));
        // Brings models of any size to a radius of 3 about the origin: a reach of 6 is scaled by
        // 0.5, a reach of 0.5 by 6. One camera distance and one coverage limit then suit them all.
        glm::mat4 pose = glm::scale(glm::mat4(1.0f), glm::vec3(3.0f / reach));
        list.Add(ModelMeshIndex(model), pose, {1, 1, 1, 1});
        renderer.Draw(list);
        Image image = renderer.ReadPixels(list.width, list.height);
        // A pixel near the top left corner stands for the background, and each pixel that differs
        // from it counts as covered.
        std::uint32_t sky = image.At(2, 2);
        int covered = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) covered += image.At(x, y) != sky;
        // One fortieth of the frame: at 160 by 160 that is more than 640 pixels.
        EXPECT_GT(covered, image.width * image.height / 40)
            << name << " covers only " << covered << " pixels";
        EXPECT_EQ(renderer.DrawCalls(), 2) << "one for the model, one for the sky";
    }
    // This assigns through the reference, so the shared library itself is emptied and the models
    // do not carry over into later tests.
    library = ModelLibrary();
}

} // namespace
} // namespace engine::render
