#pragma once
// Our renderer: paints one DrawList per frame into the current GL framebuffer. Works on
// the subset of GL that OpenGL 3.3 core, OpenGL ES 3.0 and WebGL 2 share. A frame costs
// one draw for the sky, two per mesh kind in use (sun shadows, then colour), one more per
// kind with see-through instances, one for the particles and one for the whole
// interface, however many objects there are.

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::render {

struct RenderDevice;

struct RendererDesc {
    bool es = false;                          // the context is OpenGL ES / WebGL 2 rather than desktop GL
    std::string fontFolder = "content/fonts"; // the content folder's fonts/
};

// What the last frame cost.
struct FrameStats {
    int drawCalls = 0; // counted only in the renderer's draw wrappers
    int instances = 0;
    int triangles = 0; // drawn in the colour passes (the shadow pass draws the solid ones again)
    int particles = 0;
    int uiQuads = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- Life
    // Builds meshes, shaders and the glyph atlas in the current GL context. On failure
    // says what is missing (a font file, a shader the driver refused).
    bool Init(const RendererDesc& desc, std::string& error);

    // ---- Frame
    void Draw(const DrawList& list);
    int DrawCalls() const { return _stats.drawCalls; }
    const FrameStats& Stats() const { return _stats; }

    // The picture just drawn (before the window's swap), top row first.
    Image ReadPixels(int width, int height) const;

    // ---- Text layout
    const FontSet& Fonts() const { return _fonts; }
    TextSize MeasureText(std::string_view text, float size, FontFace face, float wrapWidth = 0) const {
        return _fonts.Measure(text, size, face, wrapWidth);
    }

private:
    void DrawSky(const DrawList& list, const glm::mat4& viewProjection);
    void UploadInstances(const DrawList& list);
    glm::mat4 DrawShadows(const DrawList& list); // the world-to-shadow-map matrix
    void DrawMeshes(const DrawList& list, const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                    bool translucent);
    void DrawParticles(const DrawList& list, const glm::mat4& viewProjection);
    void DrawUi(const DrawList& list);

    FontSet _fonts;
    std::unique_ptr<RenderDevice> _gl;
    FrameStats _stats;
    float _shadowStrength = 0.0f, _shadowTexel = 0.0f, _shadowOffset = 0.0f;
};

} // namespace engine::render
