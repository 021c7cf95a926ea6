#include "engine/graphics/Graphics.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

Material* RenderSettings::skybox = nullptr;
Color RenderSettings::fogColor{0.75f, 0.85f, 0.95f, 1};
bool RenderSettings::fog = true;
float RenderSettings::fogStart = 60;
float RenderSettings::fogEnd = 260;
Color RenderSettings::ambientLight{0.45f, 0.45f, 0.5f, 1};

Material& MeshRenderer::material() {
    // Once the copy exists, later changes to the shared material no longer reach this renderer.
    if (!own_) {
        own_ = std::make_unique<Material>(sharedMaterial ? *sharedMaterial : Material{});
        if (!sharedMaterial) own_->color = Color::White();
    }
    return *own_;
}

Color MeshRenderer::EffectiveColor() const {
    // The own copy replaces the shared colour, and the tint then multiplies it per channel: 0.8
    // under a tint of 0.5 gives 0.4.
    Color base = own_ ? own_->color : (sharedMaterial ? sharedMaterial->color : Color::White());
    return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
}

namespace {
// Every live camera of every world, so that finding the main one needs no walk of the scene.
std::vector<Camera*>& LiveCameras() {
    // Allocated once and never freed, so a camera disabled during program shutdown still finds the
    // list.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
} // namespace

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(LiveCameras(), this);
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    const World& world = World::Current();
    Camera* first = nullptr;
    for (Camera* c : LiveCameras()) {
        if (&c->gameObject().world() != &world) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Remembers the fallback but keeps looking, since a tagged camera may come later in the
        // list.
        if (!first) first = c;
    }
    return first;
}

mat4 Camera::ViewMatrix() const {
    // The camera looks along its +Z; flip into the renderer's right-handed view space.
    mat4 world = glm::translate(mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // A point 5 units ahead has z = 5 in the camera's axes and -5 after the flip, which is the
    // side glm::perspective projects.
    mat4 flipZ = glm::scale(mat4(1.0f), vec3(1, 1, -1));
    return flipZ * glm::inverse(world);
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (!(fitAspect > 0) || !(aspect > 0) || aspect >= fitAspect) return fieldOfView;
    // Hold the horizontal view: tan(h/2) = aspect * tan(v/2) on both screens.
    float across = std::tan(fieldOfView * kDegToRad * 0.5f) * fitAspect;
    return std::min(2.0f * std::atan(across / aspect) / kDegToRad, 170.0f);
}

mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(VerticalFieldOfView(aspect) * kDegToRad, aspect, nearClip, farClip);
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    vec4 clip = ProjectionMatrix(w / h) * ViewMatrix() * vec4(world, 1.0f);
    // Depth comes from the camera's own axes, so it is negative for a point behind. Such a point
    // still gets pixel coordinates below, and only the sign of z tells it apart.
    vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // In the camera's own plane w is near zero and the division would blow up, so only the depth
    // is meaningful here.
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, local.z};
    vec3 ndc = vec3(clip) / clip.w;
    // Maps -1..1 to pixels: x = 0.5 on a 1280-wide screen gives 0.75 * 1280 = 960.
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, local.z};
}

SKY_REGISTER_ENUM_NAMED(PrimitiveMesh, PrimitiveMesh, "PrimitiveMesh",
                        {{"Box", 0}, {"Cylinder", 1}, {"Sphere", 2}, {"Cone", 3}, {"Plane", 4}});
SKY_REGISTER_COMPONENT(MeshRenderer) {
    r.Field("mesh", &MeshRenderer::mesh);
    r.Field("model", &MeshRenderer::model);
    r.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    r.Field("color", &MeshRenderer::color);
}
SKY_REGISTER_COMPONENT(Camera) {
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("nearClip", &Camera::nearClip);
    r.Field("farClip", &Camera::farClip);
    r.Field("fitAspect", &Camera::fitAspect);
}

} // namespace engine
