#pragma once
// One frame's picture, described as plain data: the camera, light, fog and sky, the
// primitive instances by mesh kind, the particles and the interface on top. The game
// fills it each frame and hands it to Renderer::Draw; nothing in it touches GL.

#include "engine/render/Camera.h"
#include "engine/render/Meshes.h"
#include "engine/render/UiDraw.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine::render {

struct Light {
    glm::vec3 direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f)); // the way sunlight travels
    glm::vec3 colour{1.0f, 0.95f, 0.86f};
    float intensity = 0.8f;
    glm::vec3 skyAmbient{0.36f, 0.40f, 0.48f};    // light from above on upward faces
    glm::vec3 groundAmbient{0.24f, 0.22f, 0.20f}; // bounce from the ground on downward faces
};

// Distance fog, blending into the theme's fog colour between start and end.
struct Fog {
    bool enabled = true;
    glm::vec3 colour{0.70f, 0.80f, 0.90f};
    float start = 40.0f;
    float end = 260.0f;
};

// Sun shadows over a square of the field, by default the part the camera looks at.
struct Shadows {
    bool enabled = true;
    float radius = 60.0f;     // half the side of the shadowed square, world units
    float strength = 0.8f;    // 1: shadowed faces get no sunlight at all
    bool followCamera = true; // centre the square where the view meets the ground (y = 0)
    glm::vec3 centre{0.0f};   // used when not following the camera
};

// The sky gradient behind everything, by the height of the view direction.
struct Sky {
    glm::vec3 top{0.30f, 0.55f, 0.88f};
    glm::vec3 horizon{0.78f, 0.87f, 0.95f};
    float sunGlow = 0.35f; // brightness of the halo around the sun
};

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};
};

// A camera-facing soft disc: projectiles, sparks, smoke, fire, confetti.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 1.0f; // world units across
    glm::vec4 colour{1.0f};
    glm::vec3 tail{0.0f}; // a streak behind it (a tracer), from the position to position + tail
};

struct DrawList {
    int width = 0; // drawable pixels; the picture fills them
    int height = 0;
    Camera camera;
    Light light;
    Fog fog;
    Shadows shadows;
    Sky sky;
    // Instances by mesh index (the primitive kinds, then the models; see MeshIndex).
    std::vector<std::vector<MeshInstance>> meshes = std::vector<std::vector<MeshInstance>>(kMeshKindCount);
    // See-through instances (range domes, ghosts of things to place): painted after the
    // solid world in list order, hiding nothing behind them and casting no shadow.
    std::vector<std::vector<MeshInstance>> translucent =
        std::vector<std::vector<MeshInstance>>(kMeshKindCount);
    std::vector<Particle> particles;
    std::vector<UiElement> ui;

    // Files the instance by its colour: below full alpha it is see-through.
    void Add(MeshIndex mesh, const glm::mat4& model, const glm::vec4& colour) {
        auto& lists = colour.w < 1.0f ? translucent : meshes;
        auto slot = static_cast<std::size_t>(mesh);
        if (slot >= lists.size()) lists.resize(slot + 1);
        lists[slot].push_back({model, colour});
    }
    void Add(MeshKind kind, const glm::mat4& model, const glm::vec4& colour) {
        Add(MeshIndexOf(kind), model, colour);
    }
    // Empties the lists, keeping their storage for the next frame.
    void Clear() {
        for (auto& list : meshes) list.clear();
        for (auto& list : translucent) list.clear();
        particles.clear();
        ui.clear();
    }
};

} // namespace engine::render
