#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

glm::mat4 ViewMatrix(const Camera& camera) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearPlane, camera.farPlane);
}

glm::mat4 ViewProjection(const Camera& camera, int width, int height) {
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    return ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
}

glm::vec3 Forward(const glm::quat& rotation) {
    return rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Right(const glm::quat& rotation) {
    return rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Up(const glm::quat& rotation) {
    return rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}

ScreenPoint WorldToScreen(const Camera& camera, int width, int height, const glm::vec3& world) {
    ScreenPoint result;
    glm::vec4 clip = ViewProjection(camera, width, height) * glm::vec4(world, 1.0f);
    result.depth = glm::dot(world - camera.position, Forward(camera.rotation));
    // This projection puts the distance along the view into w, so the test also keeps the divide
    // below away from zero. A rejected point keeps pixel 0, 0 but still carries its depth.
    result.inFront = clip.w > 1e-6f;
    if (!result.inFront) return result;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    result.pixel.x = (ndc.x * 0.5f + 0.5f) * static_cast<float>(width);
    // Flips y: at height 1280, an ndc.y of 1 gives 0, 0 gives 640 and -1 gives 1280.
    result.pixel.y = (0.5f - ndc.y * 0.5f) * static_cast<float>(height);
    return result;
}

Ray ScreenToRay(const Camera& camera, int width, int height, glm::vec2 pixel) {
    glm::mat4 inverse = glm::inverse(ViewProjection(camera, width, height));
    float x = width > 0 ? pixel.x / static_cast<float>(width) * 2.0f - 1.0f : 0.0f;
    float y = height > 0 ? 1.0f - pixel.y / static_cast<float>(height) * 2.0f : 0.0f;
    // Depth runs from -1 on the near plane to 1 on the far plane here, so unprojecting both ends
    // gives two points on the ray.
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
    glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    return {from, glm::normalize(to - from)};
}

glm::quat EulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

} // namespace engine::render
