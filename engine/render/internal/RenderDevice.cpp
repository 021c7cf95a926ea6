#include "engine/render/internal/RenderDevice.h"

#include "engine/render/ModelLibrary.h"
#include "engine/render/internal/Shaders.h"

namespace engine::render {

namespace {

// GL takes attribute offsets inside a buffer as pointers.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

void Upload(GLenum target, GLuint buffer, std::size_t bytes, const void* data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

bool RenderDevice::Build(bool useEs, const FontSet& fonts, FrameStats& frameStats, std::string& error) {
    es = useEs;
    stats = &frameStats;
    if (!meshProgram.Build("mesh", es, shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !shadowProgram.Build("shadow", es, shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !particleProgram.Build("particle", es, shaders::kParticleVertex, shaders::kParticleFragment, error) ||
        !skyProgram.Build("sky", es, shaders::kSkyVertex, shaders::kSkyFragment, error) ||
        !uiProgram.Build("interface", es, shaders::kUiVertex, shaders::kUiFragment, error))
        return false;
    BuildMeshes();
    BuildParticles();
    BuildUi();
    BuildShadows();
    atlas = std::make_unique<GlyphAtlas>(fonts);
    GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "renderer set-up: GL error " + std::to_string(status);
        return false;
    }
    return true;
}

RenderDevice::~RenderDevice() {
    for (auto& m : meshes) {
        glDeleteVertexArrays(2, m.vao.data());
        GLuint buffers[4] = {m.vertices, m.indices, m.instances[0], m.instances[1]};
        glDeleteBuffers(4, buffers);
    }
    GLuint buffers[4] = {particleCorners, particleInstances, uiVertices, uiIndices};
    glDeleteBuffers(4, buffers);
    GLuint arrays[3] = {particleVao, skyVao, uiVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &atlasTexture);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &shadowFramebuffer);
}

void RenderDevice::DrawElementsInstanced(GLsizei indexCount, GLsizei instances) {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    ++stats->drawCalls;
}

void RenderDevice::DrawArrays(GLenum mode, GLsizei count, GLsizei instances) {
    if (instances == 1)
        glDrawArrays(mode, 0, count);
    else
        glDrawArraysInstanced(mode, 0, count, instances);
    ++stats->drawCalls;
}

void RenderDevice::DrawElements(GLsizei indexCount) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats->drawCalls;
}

void RenderDevice::BuildMeshes() {
    const ModelLibrary& library = ModelLibrary::Shared();
    meshes.assign(static_cast<std::size_t>(kMeshKindCount) + static_cast<std::size_t>(library.Count()),
                  MeshBuffers{});
    for (std::size_t index = 0; index < meshes.size(); ++index) {
        int i = static_cast<int>(index);
        MeshData built = i < kMeshKindCount ? BuildMesh(static_cast<MeshKind>(i)) : MeshData{};
        const MeshData& data = i < kMeshKindCount ? built : library.Mesh(i - kMeshKindCount);
        MeshBuffers& m = meshes[index];
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        for (std::size_t pass = 0; pass < 2; ++pass) {
            glGenVertexArrays(1, &m.vao[pass]);
            glGenBuffers(1, &m.instances[pass]);
            glBindVertexArray(m.vao[pass]);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(7);
            glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, colour)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            if (pass == 0)
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                             data.indices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, m.instances[pass]);
            for (GLuint column = 0; column < 4; ++column) {
                glEnableVertexAttribArray(2 + column);
                glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                      Offset(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
                glVertexAttribDivisor(2 + column, 1);
            }
            glEnableVertexAttribArray(6);
            glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  Offset(offsetof(MeshInstance, colour)));
            glVertexAttribDivisor(6, 1);
        }
    }
    glBindVertexArray(0);
}

void RenderDevice::BuildParticles() {
    static const float kCorners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleCorners);
    glGenBuffers(1, &particleInstances);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData),
                          Offset(offsetof(ParticleData, centre)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData),
                          Offset(offsetof(ParticleData, colour)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData),
                          Offset(offsetof(ParticleData, tail)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

void RenderDevice::BuildUi() {
    glGenVertexArrays(1, &skyVao);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVertices);
    glGenBuffers(1, &uiIndices);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(UiVertex, colour2)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, fill)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UiVertex, clip)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void RenderDevice::BuildShadows() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowsReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderDevice::EnsureUiIndices(std::size_t quads) {
    if (quads <= uiIndexQuads) return;
    std::size_t capacity = std::max<std::size_t>(quads, uiIndexQuads * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    uiIndexQuads = capacity;
}

void RenderDevice::UploadAtlas() {
    int first = 0, last = 0;
    if (!atlas->TakeDirtyRows(first, last)) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kSize, last - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas->Pixels().data() + static_cast<std::size_t>(first) * GlyphAtlas::kSize);
}

} // namespace engine::render
