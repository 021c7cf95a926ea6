#include "engine/render/Meshes.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine::render {

namespace {

constexpr int kRoundSegments = 32; // around cylinders, cones and the sphere
constexpr int kSphereRings = 16;

class Builder {
public:
    explicit Builder(MeshData& mesh) : _mesh(mesh) {}

    std::uint32_t Vertex(const glm::vec3& position, const glm::vec3& normal) {
        // Callers may pass a normal of any length except zero, which would normalise to NaN. The
        // white paint leaves the colour to the instance.
        _mesh.vertices.push_back({position, glm::normalize(normal), glm::vec3(1.0f)});
        return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
    }

    // Winds the triangle to face the way its vertex normals point; drops slivers of no area.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const MeshVertex& va = _mesh.vertices[a];
        const MeshVertex& vb = _mesh.vertices[b];
        const MeshVertex& vc = _mesh.vertices[c];
        glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        // The cross product's length is twice the area, so this compares a squared length. Slivers
        // do occur: at the sphere's poles two corners of a quad coincide.
        if (glm::dot(face, face) < 1e-12f) return;
        // Swapping two corners reverses the winding. The sum of the three normals decides, so
        // smooth shapes whose corner normals differ still get one clear direction.
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
    }

    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Corners go round the outline, and both triangles share the diagonal from a to c.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat square face of half-size 0.5 around `centre`, spanned by u and v.
    void Face(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v) {
        // The order of u and v picks the side: swapping them turns the face over. For the box's +X
        // face, y cross z gives +x.
        glm::vec3 normal = glm::cross(u, v);
        Quad(Vertex(centre - u - v, normal), Vertex(centre + u - v, normal), Vertex(centre + u + v, normal),
             Vertex(centre - u + v, normal));
    }

    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float y, float facing) {
        glm::vec3 normal(0.0f, facing, 0.0f);
        std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal);
        std::uint32_t first = 0, previous = 0;
        for (int i = 0; i <= kRoundSegments; ++i) {
            // The last step reuses the first rim vertex, closing the circle without a duplicate:
            // 33 vertices make 32 triangles.
            std::uint32_t rim = i == kRoundSegments ? first : Vertex(Around(i, 0.5f, y), normal);
            if (i == 0)
                first = rim;
            else
                Triangle(centre, previous, rim);
            previous = rim;
        }
    }

    static glm::vec3 Around(int segment, float radius, float y) {
        float angle = glm::two_pi<float>() * static_cast<float>(segment) / kRoundSegments;
        return {std::cos(angle) * radius, y, std::sin(angle) * radius};
    }

private:
    MeshData& _mesh;
};

void BuildBox(Builder& b) {
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    b.Face(x, y, z);
    b.Face(-x, z, y);
    b.Face(y, z, x);
    b.Face(-y, x, z);
    b.Face(z, x, y);
    b.Face(-z, y, x);
}

void BuildCylinder(Builder& b) {
    for (int i = 0; i < kRoundSegments; ++i) {
        // Radius 1 at height 0 makes these points the outward normals. The discs below add their
        // own rim vertices, because a shared vertex could not hold both a side and a cap normal,
        // and the edge would shade round.
        glm::vec3 n0 = Builder::Around(i, 1.0f, 0.0f), n1 = Builder::Around(i + 1, 1.0f, 0.0f);
        b.Quad(
            b.Vertex(Builder::Around(i, 0.5f, -0.5f), n0), b.Vertex(Builder::Around(i + 1, 0.5f, -0.5f), n1),
            b.Vertex(Builder::Around(i + 1, 0.5f, 0.5f), n1), b.Vertex(Builder::Around(i, 0.5f, 0.5f), n0));
    }
    b.Disc(0.5f, 1.0f);
    b.Disc(-0.5f, -1.0f);
}

void BuildSphere(Builder& b) {
    auto point = [](int ring, int segment) {
        // The polar angle runs from 0 at the top to pi at the bottom, so y falls from 1 to -1.
        float polar = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
        float around = glm::two_pi<float>() * static_cast<float>(segment) / kRoundSegments;
        return glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                         std::sin(polar) * std::sin(around));
    };
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int s = 0; s < kRoundSegments; ++s) {
            glm::vec3 p[4] = {point(ring, s), point(ring, s + 1), point(ring + 1, s + 1), point(ring + 1, s)};
            std::uint32_t v[4];
            // On a unit sphere a point is its own normal; halving it gives the radius of 0.5.
            for (int k = 0; k < 4; ++k) v[k] = b.Vertex(p[k] * 0.5f, p[k]);
            b.Quad(v[0], v[1], v[2], v[3]);
        }
    }
}

void BuildCone(Builder& b) {
    // The side normal leans up by the slope: radius 0.5 over height 1.
    auto slant = [](float segment) {
        float angle = glm::two_pi<float>() * segment / kRoundSegments;
        return glm::vec3(std::cos(angle), 0.5f, std::sin(angle));
    };
    for (int i = 0; i < kRoundSegments; ++i) {
        std::uint32_t r0 = b.Vertex(Builder::Around(i, 0.5f, -0.5f), slant(static_cast<float>(i)));
        std::uint32_t r1 = b.Vertex(Builder::Around(i + 1, 0.5f, -0.5f), slant(static_cast<float>(i + 1)));
        // Each side triangle has its own tip vertex, with the normal halfway between its two base
        // corners. One shared tip could hold a single direction and would shade the sides wrongly.
        std::uint32_t tip = b.Vertex({0.0f, 0.5f, 0.0f}, slant(static_cast<float>(i) + 0.5f));
        b.Triangle(r0, r1, tip);
    }
    b.Disc(-0.5f, -1.0f);
}

void BuildPlane(Builder& b) {
    b.Face(glm::vec3(0.0f), glm::vec3(0, 0, 0.5f), glm::vec3(0.5f, 0, 0));
}

} // namespace

MeshData BuildMesh(MeshKind kind) {
    MeshData mesh;
    Builder builder(mesh);
    switch (kind) {
    case MeshKind::Box:
        BuildBox(builder);
        break;
    case MeshKind::Cylinder:
        BuildCylinder(builder);
        break;
    case MeshKind::Sphere:
        BuildSphere(builder);
        break;
    case MeshKind::Cone:
        BuildCone(builder);
        break;
    case MeshKind::Plane:
        BuildPlane(builder);
        break;
    // Count is no shape and yields an empty mesh.
    case MeshKind::Count:
        break;
    }
    return mesh;
}

} // namespace engine::render
