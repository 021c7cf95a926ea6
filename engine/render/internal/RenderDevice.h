#pragma once
// The GL objects behind the renderer: programs, the primitive meshes and the models, the particle and
// interface buffers, the glyph atlas texture and the sun's shadow map; made once and
// used by every frame. Private to the renderer.

#include "engine/render/Renderer.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatch.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::render {

// Instances go to the GPU straight from the draw list.
static_assert(sizeof(MeshInstance) == sizeof(glm::mat4) + sizeof(glm::vec4) &&
                  offsetof(MeshInstance, colour) == 64,
              "the instance attributes expect a matrix then a colour, unpadded");

struct ParticleData {
    glm::vec4 centre; // position, size
    glm::vec4 colour;
    glm::vec4 tail; // xyz: the streak behind it
};

// One primitive shape, with an instance buffer each for its solid and see-through copies.
struct MeshBuffers {
    GLuint vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    std::array<GLuint, 2> vao{}, instances{}; // [0] solid, [1] see-through
};

constexpr int kShadowSize = 1024; // texels each way of the sun's depth picture

// Replaces a buffer's contents with this frame's data.
void Upload(GLenum target, GLuint buffer, std::size_t bytes, const void* data);

struct RenderDevice {
    // ---- Life
    // Compiles the programs and makes every buffer; false with the reason on failure.
    bool Build(bool es, const FontSet& fonts, FrameStats& frameStats, std::string& error);
    ~RenderDevice();

    // ---- Draw calls: every draw of a frame goes through these, and only they count.
    void DrawElementsInstanced(GLsizei indexCount, GLsizei instances);
    void DrawArrays(GLenum mode, GLsizei count, GLsizei instances);
    void DrawElements(GLsizei indexCount);

    // ---- Interface upkeep
    void EnsureUiIndices(std::size_t quads); // quads share one index pattern, grown to the largest seen
    void UploadAtlas();                      // letters added since the last frame

    // ---- Objects
    bool es = false;
    GlProgram meshProgram, shadowProgram, particleProgram, skyProgram, uiProgram;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    bool shadowsReady = false;
    std::vector<MeshBuffers> meshes; // by mesh index: the primitive kinds, then the shared library's models
    GLuint particleVao = 0, particleCorners = 0, particleInstances = 0;
    GLuint skyVao = 0;
    GLuint uiVao = 0, uiVertices = 0, uiIndices = 0;
    std::size_t uiIndexQuads = 0;
    GLuint atlasTexture = 0;
    std::unique_ptr<GlyphAtlas> atlas;
    UiBatch uiBatch;
    std::vector<ParticleData> particleScratch; // this frame's particles, far ones first
    std::vector<std::pair<float, std::size_t>> particleOrder;
    FrameStats* stats = nullptr;

private:
    void BuildMeshes();
    void BuildParticles();
    void BuildUi();
    void BuildShadows(); // without it (a driver that refuses the format) the field is unshadowed
};

} // namespace engine::render
