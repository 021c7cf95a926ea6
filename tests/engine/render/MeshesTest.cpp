#include "engine/render/Meshes.h"

#include <gtest/gtest.h>

namespace engine::render {

namespace {
const char* Name(MeshKind kind) {
    static const char* names[] = {"Box", "Cylinder", "Sphere", "Cone", "Plane"};
    // The enum value is the index, so the names must stay in the enum's order.
    return names[static_cast<int>(kind)];
}
} // namespace

// GoogleTest finds this by argument-dependent lookup, which does not look into an unnamed
// namespace.
void PrintTo(MeshKind kind, std::ostream* out) {
    *out << Name(kind);
}

namespace {

class MeshesTest : public ::testing::TestWithParam<MeshKind> {};

// The renderer culls back faces: a triangle wound the wrong way vanishes, or shows the
// inside of a shape. Every triangle must wind toward the way its normals point.
TEST_P(MeshesTest, TrianglesFaceOutwardAndStayInsideTheUnitCube) {
    MeshData mesh = BuildMesh(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // Fatal on failure, because the triangle loop below uses these indices unchecked.
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(v.position[axis]), 0.5f + 1e-5f);
        // Every shape is convex around the origin, so outward normals point away from it.
        if (GetParam() != MeshKind::Plane) {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
        }
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise: edges (0,
        // 0, 1) and (1, 0, 0) give (0, 1, 0), facing up. Zero length means a collapsed triangle.
        glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " has no area";
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
}

TEST_P(MeshesTest, ReachesTheUnitCubeOnEveryAxis) {
    MeshData mesh = BuildMesh(GetParam());
    // Start inside out, so the first vertex replaces both bounds.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    bool flat = GetParam() == MeshKind::Plane;
    EXPECT_NEAR(low.x, -0.5f, 1e-4f);
    EXPECT_NEAR(high.x, 0.5f, 1e-4f);
    EXPECT_NEAR(low.z, -0.5f, 1e-4f);
    EXPECT_NEAR(high.z, 0.5f, 1e-4f);
    EXPECT_NEAR(low.y, flat ? 0.0f : -0.5f, 1e-4f);
    EXPECT_NEAR(high.y, flat ? 0.0f : 0.5f, 1e-4f);
}

TEST(MeshesTest, PlaneFacesUp) {
    for (const MeshVertex& v : BuildMesh(MeshKind::Plane).vertices) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
}

// A new kind needs an entry here and in Name(), which supplies the test's suffix.
INSTANTIATE_TEST_SUITE_P(EveryKind, MeshesTest,
                         ::testing::Values(MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere,
                                           MeshKind::Cone, MeshKind::Plane),
                         [](const auto& info) { return std::string(Name(info.param)); });

} // namespace
} // namespace engine::render
