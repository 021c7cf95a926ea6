// `skyraid gallery --screenshot FILE`: every model of the content in a labelled grid, lit and
// shadowed as in a battle, each scaled to fill its cell, with its name and triangle count.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "app/GameContent.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Image.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kColumns = 7;
// Columns stand this far apart and rows a quarter further, 12.5 units, which leaves depth for the
// label in front of each model.
constexpr float kCell = 10.0f; // world units between models

// Takes WIDTHxHEIGHT with both sides from 64 to 8192. The outputs are written only on success, so
// a refused text leaves the caller's defaults alone.
bool ParseSize(std::string_view text, int& width, int& height) {
    int w = 0, h = 0;
    if (std::sscanf(std::string(text).c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 ||
        h > 8192)
        return false;
    width = w;
    height = h;
    return true;
}

// The model's reach from its base's centre, to scale it into a cell.
float Reach(const engine::render::MeshData& mesh) {
    float reach = 0.01f;
    for (const engine::render::MeshVertex& v : mesh.vertices)
        reach = std::max(reach, std::max(std::hypot(v.position.x, v.position.z), v.position.y * 0.8f));
    return reach;
}

constexpr const char* kUsage = "usage: skyraid gallery --screenshot FILE [--size WxH] [--content DIR]\n";

struct GalleryOptions {
    std::string shot, content;
    int width = 1400, height = 1300;
};

// -1 when the options are good; otherwise the exit status (0 after --help).
int Parse(int argc, char** argv, GalleryOptions& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (arg == "--screenshot" && i + 1 < argc)
            o.shot = argv[++i];
        else if (arg == "--content" && i + 1 < argc)
            o.content = argv[++i];
        else if (arg == "--size" && i + 1 < argc && ParseSize(argv[i + 1], o.width, o.height))
            ++i;
        else {
            std::fprintf(stderr, "skyraid gallery: unknown or incomplete option '%s'\n%s",
                         std::string(arg).c_str(), kUsage);
            return 2;
        }
    }
    if (o.shot.empty()) {
        std::fprintf(stderr, "skyraid gallery: --screenshot FILE is required\n");
        return 2;
    }
    return -1;
}

// Looking down from the south at 50 degrees, far enough for the whole grid of `rows`; the grass
// under it and the shadows over it.
void AimAtGrid(engine::render::DrawList& list, int rows) {
    glm::vec3 centre((kColumns - 1) * kCell * 0.5f, 0.0f, (rows - 1) * kCell * 1.25f * 0.5f);
    float span = std::max(kColumns * kCell, rows * kCell * 1.25f * 1.2f);
    list.camera.fieldOfView = 12.0f; // narrow, from far away: the rows keep one size
    list.camera.rotation = engine::render::EulerDegrees({50.0f, 0.0f, 0.0f});
    glm::vec3 forward = engine::render::Forward(list.camera.rotation);
    float distance = span / (2.0f * std::tan(glm::radians(list.camera.fieldOfView * 0.5f))) *
                     std::max(1.0f, static_cast<float>(list.height) / static_cast<float>(list.width)) * 0.95f;
    list.camera.position = centre - forward * distance;
    list.camera.farPlane = distance * 3.0f;
    list.fog.enabled = false;
    list.shadows.followCamera = false;
    list.shadows.centre = centre;
    list.shadows.radius = span * 0.75f;
    list.Add(engine::render::MeshKind::Plane,
             glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(span * 2, 1, span * 2)),
             {0.55f, 0.62f, 0.45f, 1.0f});
}

// Every model in its cell with its label; returns their triangles.
int AddModels(engine::render::DrawList& list, const engine::render::ModelLibrary& models, int rows) {
    int triangles = 0;
    for (int m = 0; m < models.Count(); ++m) {
        int column = m % kColumns, row = rows - 1 - m / kColumns; // the first row at the back
        glm::vec3 at(column * kCell, 0.0f, row * kCell * 1.25f);
        float scale = kCell * 0.36f / Reach(models.Mesh(m));
        glm::mat4 pose = glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(-30.0f), {0, 1, 0});
        list.Add(engine::render::ModelMeshIndex(m), glm::scale(pose, glm::vec3(scale)), glm::vec4(1.0f));
        engine::render::ScreenPoint label = engine::render::WorldToScreen(
            list.camera, list.width, list.height, at - glm::vec3(0, 0, kCell * 0.38f));
        engine::render::UiText text;
        engine::render::ModelStats stats = models.Stats(m);
        triangles += stats.triangles;
        text.text = models.Name(m) + "\n" + std::to_string(stats.triangles) + " tris";
        text.position = label.pixel;
        text.size = std::max(12.0f, static_cast<float>(list.width) / 90.0f);
        text.align = engine::render::TextAlign::Centre;
        text.anchor = engine::render::TextAnchor::Top;
        text.colour = {1, 1, 1, 1};
        text.outlineWidth = 2.0f;
        list.ui.emplace_back(text);
    }
    return triangles;
}

} // namespace

int RunGallery(int argc, char** argv) {
    GalleryOptions o;
    if (int status = Parse(argc, argv, o); status >= 0) return status;
    const std::string content = FindContentFolder(o.content).string();
    std::string error;
    engine::render::ModelLibrary& models = engine::render::ModelLibrary::Shared();
    if (!models.LoadFolder(std::filesystem::path(content) / "models", error)) {
        std::fprintf(stderr, "skyraid gallery: %s", error.c_str());
        return 1;
    }
    if (models.Count() == 0) {
        std::fprintf(stderr, "skyraid gallery: no models in %s/models\n", content.c_str());
        return 1;
    }
    engine::platform::WindowDesc desc = engine::platform::OffscreenWindow(o.width, o.height, 4);
    desc.title = "Skyraid models";
    auto window = engine::platform::OpenWindow(desc, error);
    if (!window) {
        std::fprintf(stderr, "skyraid gallery: %s\n", error.c_str());
        return 1;
    }
    engine::render::Renderer renderer;
    if (!renderer.Init({window->Api() == engine::platform::GlApi::Es30,
                        (std::filesystem::path(content) / "fonts").string()},
                       error)) {
        std::fprintf(stderr, "skyraid gallery: %s\n", error.c_str());
        return 1;
    }
    engine::render::DrawList list;
    window->DrawableSize(list.width, list.height);
    const int rows = (models.Count() + kColumns - 1) / kColumns;
    AimAtGrid(list, rows);
    const int triangles = AddModels(list, models, rows);
    renderer.Draw(list);
    engine::render::Image image = renderer.ReadPixels(list.width, list.height);
    if (!engine::render::WritePng(image, o.shot, error)) {
        std::fprintf(stderr, "skyraid gallery: %s\n", error.c_str());
        return 1;
    }
    std::printf("skyraid gallery: wrote %s (%d models, %d triangles, %d draw calls)\n", o.shot.c_str(),
                models.Count(), triangles, renderer.DrawCalls());
    return 0;
}
