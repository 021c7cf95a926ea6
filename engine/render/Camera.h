#pragma once
// The eye of a frame: where it stands, which way it looks and how wide it sees, plus
// the projections the interface needs to pin health bars and markers to world objects.
// Axes: +X right, +Y up, +Z forward (left-handed); an unrotated camera looks along +Z.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::render {

struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // identity looks along +Z
    float fieldOfView = 60.0f;                  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

// Where a world point lands on the screen.
struct ScreenPoint {
    glm::vec2 pixel{0.0f}; // drawable pixels, origin top left, y down
    float depth = 0.0f;    // distance along the view direction
    bool inFront = false;  // false for points behind the eye, whose pixel means nothing
};

// A line from the eye through a pixel, for finding what a touch points at.
struct Ray {
    glm::vec3 origin{0.0f};    // on the near plane
    glm::vec3 direction{0.0f}; // unit length
};

// ---- Matrices
glm::mat4 ViewMatrix(const Camera& camera);
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect); // aspect = width / height
glm::mat4 ViewProjection(const Camera& camera, int width, int height);

// ---- Directions
glm::vec3 Forward(const glm::quat& rotation); // +Z turned by the rotation
glm::vec3 Right(const glm::quat& rotation);
glm::vec3 Up(const glm::quat& rotation);

// ---- Projection helpers
ScreenPoint WorldToScreen(const Camera& camera, int width, int height, const glm::vec3& world);
Ray ScreenToRay(const Camera& camera, int width, int height, glm::vec2 pixel);

// A rotation from Euler angles in degrees, the way authored poses give them: roll about
// Z first, then pitch about X, then yaw about Y. Positive pitch looks down, positive yaw
// turns right.
glm::quat EulerDegrees(const glm::vec3& degrees);

} // namespace engine::render
