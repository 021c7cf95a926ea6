#pragma once
// The primitive shapes everything in a battle is built from. Each is made once, fits the
// unit cube around the origin (the plane lies flat at y = 0) and is scaled, turned and
// tinted per instance.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::render {

enum class MeshKind : std::uint8_t {
    Box,      // 1 x 1 x 1
    Cylinder, // radius 0.5, height 1 along Y
    Sphere,   // radius 0.5
    Cone,     // base radius 0.5 at y = -0.5, tip at y = +0.5
    Plane,    // 1 x 1 in XZ, facing +Y
    Count
};

constexpr int kMeshKindCount = static_cast<int>(MeshKind::Count);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec3 colour{1.0f}; // a model's own paint; white on the primitives, which take the instance's
};

// Triangles wind so that (b - a) x (c - a) points out of the shape.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData BuildMesh(MeshKind kind);

// Meshes are numbered for drawing: the primitive kinds first, then the content's models in the
// order the model library holds them.
using MeshIndex = int;
constexpr MeshIndex MeshIndexOf(MeshKind kind) {
    return static_cast<MeshIndex>(kind);
}
constexpr MeshIndex ModelMeshIndex(int model) {
    return kMeshKindCount + model;
}

} // namespace engine::render
