#pragma once
// What the renderer draws, as scene components and settings: primitive meshes with materials, the
// camera, sprites for interface images, and the scene's sky and fog.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

// --- Materials (assets) ---------------------------------------------------------------
class Material {
public:
    SKY_POOLED_STORAGE; // a renderer's own copy is made at its first tint, often mid-battle
    std::string name;
    Color color = Color::White();
    Color secondColor = Color::White(); // a sky material's horizon colour
    bool unlit = false;
    // Colour properties by name; every colour property of our materials is the base colour.
    void SetColor(std::string_view property, Color c) { color = c; }
    Color GetColor(std::string_view property) const { return color; }
};

template <> struct AssetTraits<Material> { static constexpr const char* kKind = "Material"; };

// --- Mesh renderer --------------------------------------------------------------------------------
enum class PrimitiveMesh : int32_t { Box, Cylinder, Sphere, Cone, Plane };

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    // A model of the content (content/models/NAME.glb) drawn instead of the primitive; the
    // primitive stands in where no model of that name was loaded (headless runs load none).
    std::string model;
    Material* sharedMaterial = nullptr; // shared by every renderer that names it (the aim sight)
    Color color = Color::White();       // this renderer's own tint over the material
    // This renderer's own material, copied from the shared one on first use: changing it changes
    // only this renderer (a hit flash), where changing the shared one changes all that use it.
    Material& material();
    bool hasOwnMaterial() const { return own_ != nullptr; }
    Color EffectiveColor() const;

    // The drawing's own note of which model `model` named, kept by the scene draw.
    int drawnModel = -1;
    const void* drawnLibrary = nullptr;

private:
    std::unique_ptr<Material> own_;
};

// --- Camera ---------------------------------------------------------------------------------------
class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees, on a screen of `fitAspect` or wider
    float nearClip = 0.3f;
    float farClip = 1000;
    // Width over height of the screen the view is framed for; 0: none. On a narrower screen the
    // vertical view widens so that the view across stays what it is on that screen.
    float fitAspect = 0;
    // The first live camera of the current world on an object tagged "MainCamera", else its first
    // live camera (in the order they went live). Cheap: asked by every world-anchored widget.
    static Camera* main();
    // Screen pixels (origin bottom-left) and the distance in front of the camera (z).
    vec3 WorldToScreenPoint(vec3 world) const;
    mat4 ViewMatrix() const;
    mat4 ProjectionMatrix(float aspect) const;
    // The vertical field of view, in degrees, on a screen of this width over height.
    float VerticalFieldOfView(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

// --- Scene settings -------------------------------------------------------------------------------
struct RenderSettings {
    static Material* skybox; // color: zenith, secondColor: horizon
    static Color fogColor;
    static bool fog;
    static float fogStart;
    static float fogEnd;
    static Color ambientLight;
};

} // namespace engine
