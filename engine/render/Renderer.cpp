#include "engine/render/Renderer.h"

#include "engine/render/internal/RenderDevice.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace engine::render {

// Defined here rather than in the header, where RenderDevice is only declared: unique_ptr needs
// the full type to destroy it.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// The device is built in a local pointer and kept only once Build succeeds, so a failed first Init
// leaves _gl null and Draw returns early. Fonts load first because Build takes them.
bool Renderer::Init(const RendererDesc& desc, std::string& error) {
    if (!_fonts.LoadFolder(desc.fontFolder, error)) return false;
    auto gl = std::make_unique<RenderDevice>();
    if (!gl->Build(desc.es, _fonts, _stats, error)) return false;
    _gl = std::move(gl);
    return true;
}

// A frame, in order:
//   1. the sun's shadow picture of the solid instances (one draw per mesh kind);
//   2. the solid instances, lit, shadowed and fogged, ground planes last;
//   3. the sky, on the pixels nothing solid covers;
//   4. see-through instances, in list order, over all of that;
//   5. particles, far ones first, blended without hiding one another;
//   6. the interface, in list order, in one draw.
void Renderer::Draw(const DrawList& list) {
    // Assigned in place, not replaced: Build was given a reference to this same object. Resetting
    // before the early return also makes a skipped frame report zero cost.
    _stats = FrameStats{};
    if (!_gl || list.width <= 0 || list.height <= 0) return;
    // The window's framebuffer is not always number 0 (phones, browsers): come back to it.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // Once per frame and ahead of both passes, since the shadow pass already draws from the solid
    // buffers.
    UploadInstances(list);
    glm::mat4 shadowMatrix = DrawShadows(list);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

    // The shadow pass may have left its own square viewport set.
    glViewport(0, 0, list.width, list.height);
    // glClear obeys the depth mask, and the sky and interface steps of the last frame turned it
    // off; without this the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(list.sky.horizon.r, list.sky.horizon.g, list.sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glm::mat4 viewProjection = ViewProjection(list.camera, list.width, list.height);
    // Solid things first, so the sky only colours the pixels they leave free.
    DrawMeshes(list, viewProjection, shadowMatrix, false);
    // Must come before the see-through pass: those instances write no depth, so a later sky would
    // paint over them.
    DrawSky(list, viewProjection);
    DrawMeshes(list, viewProjection, shadowMatrix, true);
    DrawParticles(list, viewProjection);
    DrawUi(list);
    // Unbound so that a later element buffer binding elsewhere cannot alter the last vertex array
    // used here.
    glBindVertexArray(0);
}

// The triangle sits at depth 1.0, the value the depth buffer is cleared to, so it passes GL_LEQUAL
// only where no solid thing wrote a nearer depth. GL_LESS would reject it everywhere.
void Renderer::DrawSky(const DrawList& list, const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const GlProgram& p = _gl->skyProgram;
    p.Use();
    // The shader undoes the projection per pixel to find the world direction it looks along.
    glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(p.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(p.Uniform("uSkyTop"), 1, glm::value_ptr(list.sky.top));
    glUniform3fv(p.Uniform("uSkyHorizon"), 1, glm::value_ptr(list.sky.horizon));
    // The direction must not be zero, as normalizing it would give NaN; the shader's sun term
    // expects unit length.
    glm::vec3 direction = glm::normalize(list.light.direction);
    glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(p.Uniform("uLightColour"), 1, glm::value_ptr(list.light.colour));
    glUniform1f(p.Uniform("uSunGlow"), list.sky.sunGlow);
    glBindVertexArray(_gl->skyVao);
    // No vertex data is read: the shader makes the three corners from gl_VertexID.
    _gl->DrawArrays(GL_TRIANGLES, 3, 1);
}

void Renderer::UploadInstances(const DrawList& list) {
    // The pass number is also the slot in MeshBuffers: 0 for solid, 1 for see-through.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        const auto& lists = pass == 0 ? list.meshes : list.translucent;
        // Both sizes bound the loop, so a list without a matching mesh is ignored here and in the
        // draw loops.
        for (std::size_t kind = 0; kind < lists.size() && kind < _gl->meshes.size(); ++kind) {
            const auto& instances = lists[kind];
            // The buffer keeps older contents, which is harmless because the draw loops skip empty
            // lists too.
            if (instances.empty()) continue;
            Upload(GL_ARRAY_BUFFER, _gl->meshes[kind].instances[pass],
                   instances.size() * sizeof(MeshInstance), instances.data());
            // Counted once per instance, though a solid one may be drawn in both the shadow and
            // colour passes.
            _stats.instances += static_cast<int>(instances.size());
        }
    }
}

// The middle of the shadowed square: where the view meets the ground, or ahead of the eye.
static glm::vec3 ShadowCentre(const DrawList& list) {
    // With followCamera off the caller's centre is used as it is, height included.
    if (!list.shadows.followCamera) return list.shadows.centre;
    const Camera& camera = list.camera;
    glm::vec3 forward = Forward(camera.rotation);
    float reach = list.shadows.radius;
    // Distance along the view to height 0. An eye 10 up with forward.y -0.5 gives 10 / 0.5 = 20.
    // With forward.y -0.1 it gives 100, which a radius of 30 caps at 90. Views flatter than -0.05
    // or upward keep one radius, as the quotient would run away or turn negative.
    if (forward.y < -0.05f && camera.position.y > 0.0f)
        reach = std::min(-camera.position.y / forward.y, reach * 3.0f);
    glm::vec3 centre = camera.position + forward * reach;
    centre.y = 0.0f;
    return centre;
}

// Draws the solid instances' depth from the sun and returns the matrix from world space to shadow
// texture coordinates. When shadows are off it returns the identity with strength 0, and the mesh
// shader then treats every point as lit without using the matrix.
glm::mat4 Renderer::DrawShadows(const DrawList& list) {
    // Cleared before the early return so that last frame's strength cannot linger.
    _shadowStrength = 0.0f;
    _shadowTexel = 0.0f;
    if (!_gl->shadowsReady || !list.shadows.enabled || list.shadows.radius <= 0.0f) return glm::mat4(1.0f);
    float radius = list.shadows.radius;
    glm::vec3 direction = glm::normalize(list.light.direction);
    glm::vec3 centre = ShadowCentre(list);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical sun
    // switches to the z axis.
    glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stands two radii back along the light and the depth range is four radii, which puts
    // the centre halfway: casters up to two radii on either side of it are kept.
    glm::mat4 view = glm::lookAtLH(centre - direction * radius * 2.0f, centre, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    // Move the square in whole texels only, so shadow edges hold still as the camera glides.
    glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
    // Clip space spans 2 units over 1024 texels, so one unit is 512 texels. If the world origin
    // falls at texel 100.3, snap.x is -0.3 / 512, which moves it to 100 exactly.
    glm::vec2 texels = glm::vec2(origin) * (kShadowSize * 0.5f);
    glm::vec2 snap = (glm::round(texels) - texels) / (kShadowSize * 0.5f);
    // Adding to the translation column shifts the result directly, because an orthographic
    // projection keeps w at 1.
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;
    glm::mat4 lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _gl->shadowFramebuffer);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // Needed for the clear below, as the previous frame ended with depth writes off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Back faces only: lit faces then never shadow themselves.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    const GlProgram& p = _gl->shadowProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (std::size_t kind = 0; kind < list.meshes.size() && kind < _gl->meshes.size(); ++kind) {
        const auto& instances = list.meshes[kind];
        // Ground planes receive shadows but cast none.
        if (instances.empty() || kind == static_cast<std::size_t>(MeshKind::Plane)) continue;
        const MeshBuffers& m = _gl->meshes[kind];
        glBindVertexArray(m.vao[0]);
        _gl->DrawElementsInstanced(m.indexCount, static_cast<GLsizei>(instances.size()));
    }
    glCullFace(GL_BACK);

    _shadowStrength = std::clamp(list.shadows.strength, 0.0f, 1.0f);
    _shadowTexel = 1.0f / kShadowSize;
    // A texel and a half in world units, by which the mesh shader moves its lookup along the
    // normal. A radius of 32 gives 64 / 1024 * 1.5 = 0.09375.
    _shadowOffset = radius * 2.0f / kShadowSize * 1.5f;
    // Maps clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth: -1 becomes
    // 0, and 0 becomes 0.5.
    glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * lightViewProjection;
}

// Shared by the solid and see-through passes, which differ in list, vertex array, blending and
// depth writes. See-through instances are still tested against solid depth but do not hide one
// another. Run it after DrawShadows, whose fields it passes on.
void Renderer::DrawMeshes(const DrawList& list, const glm::mat4& viewProjection,
                          const glm::mat4& shadowMatrix, bool translucent) {
    const auto& lists = translucent ? list.translucent : list.meshes;
    if (std::all_of(lists.begin(), lists.end(), [](const auto& instances) { return instances.empty(); }))
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(translucent ? GL_FALSE : GL_TRUE);
    if (translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind outward faces counter-clockwise in a right-handed sense; in the
    // game's left-handed world that shows on screen as clockwise.
    glFrontFace(GL_CW);
    const GlProgram& p = _gl->meshProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glm::vec3 direction = glm::normalize(list.light.direction);
    glm::vec3 sun = list.light.colour * list.light.intensity;
    glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3fv(p.Uniform("uLightColour"), 1, glm::value_ptr(sun));
    glUniform3fv(p.Uniform("uSkyAmbient"), 1, glm::value_ptr(list.light.skyAmbient));
    glUniform3fv(p.Uniform("uGroundAmbient"), 1, glm::value_ptr(list.light.groundAmbient));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(list.camera.position));
    glUniform3fv(p.Uniform("uFogColour"), 1, glm::value_ptr(list.fog.colour));
    glUniform3f(p.Uniform("uFog"), list.fog.start, list.fog.end, list.fog.enabled ? 1.0f : 0.0f);
    glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(p.Uniform("uShadowStrength"), _shadowStrength);
    glUniform1f(p.Uniform("uShadowTexel"), _shadowTexel);
    glUniform1f(p.Uniform("uShadowOffset"), _shadowOffset);
    // Unit 1 holds the shadow map, leaving unit 0 for the interface's atlas.
    glUniform1i(p.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _gl->shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    // Ground planes last: what stands on them hides most of their pixels from shading.
    std::size_t count = std::min(lists.size(), _gl->meshes.size());
    auto plane = static_cast<std::size_t>(MeshKind::Plane);
    for (std::size_t step = 0; step < count; ++step) {
        // Steps past the plane's index shift up by one and the final step goes back to the plane.
        // With 5 kinds and the plane at index 1 the order is 0, 2, 3, 4, 1.
        std::size_t kind = step < plane ? step : (step + 1 < count ? step + 1 : plane);
        const auto& instances = lists[kind];
        if (instances.empty()) continue;
        const MeshBuffers& m = _gl->meshes[kind];
        glBindVertexArray(m.vao[translucent ? 1 : 0]);
        _gl->DrawElementsInstanced(m.indexCount, static_cast<GLsizei>(instances.size()));
        // Three indices make a triangle: 36 indices and 10 instances add 120.
        _stats.triangles += m.indexCount / 3 * static_cast<int>(instances.size());
    }
}

void Renderer::DrawParticles(const DrawList& list, const glm::mat4& viewProjection) {
    if (list.particles.empty()) return;
    // Far ones first, so soft edges of near smoke lie over what is behind them.
    glm::vec3 forward = Forward(list.camera.rotation);
    // Order and scratch lists live in the device, so clearing them keeps their storage for the
    // next frame.
    auto& order = _gl->particleOrder;
    order.clear();
    for (std::size_t i = 0; i < list.particles.size(); ++i)
        order.emplace_back(glm::dot(list.particles[i].position - list.camera.position, forward), i);
    // The key is depth along the view direction, not distance from the eye, and larger means
    // farther.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    auto& scratch = _gl->particleScratch;
    scratch.clear();
    for (const auto& [depth, index] : order) {
        const Particle& particle = list.particles[index];
        scratch.push_back(
            {glm::vec4(particle.position, particle.size), particle.colour, glm::vec4(particle.tail, 0.0f)});
    }

    // The depth comparison is not set here; the GL_LEQUAL left by DrawSky applies.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader has already multiplied colour by alpha, hence GL_ONE for the source.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GlProgram& p = _gl->particleProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p.Uniform("uCameraRight"), 1, glm::value_ptr(Right(list.camera.rotation)));
    glUniform3fv(p.Uniform("uCameraUp"), 1, glm::value_ptr(Up(list.camera.rotation)));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(list.camera.position));
    glUniform3fv(p.Uniform("uFogColour"), 1, glm::value_ptr(list.fog.colour));
    glUniform3f(p.Uniform("uFog"), list.fog.start, list.fog.end, list.fog.enabled ? 1.0f : 0.0f);
    glBindVertexArray(_gl->particleVao);
    Upload(GL_ARRAY_BUFFER, _gl->particleInstances, scratch.size() * sizeof(ParticleData), scratch.data());
    _gl->DrawArrays(GL_TRIANGLE_STRIP, 4, static_cast<GLsizei>(scratch.size()));
    _stats.particles = static_cast<int>(scratch.size());
}

void Renderer::DrawUi(const DrawList& list) {
    if (list.ui.empty()) return;
    UiBatch& batch = _gl->uiBatch;
    // Build may add letters to the atlas, so the texture upload has to follow it.
    if (!batch.Build(list.ui, _fonts, *_gl->atlas)) {
        // The atlas is full of letters from earlier screens: start it afresh for this one.
        _gl->atlas->Reset();
        batch.Build(list.ui, _fonts, *_gl->atlas);
    }
    if (batch.QuadCount() == 0) return;
    _gl->UploadAtlas();
    _gl->EnsureUiIndices(static_cast<std::size_t>(batch.QuadCount()));

    // With no depth test, list order alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GlProgram& p = _gl->uiProgram;
    p.Use();
    glUniform2f(p.Uniform("uViewport"), static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1i(p.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _gl->atlasTexture);
    glBindVertexArray(_gl->uiVao);
    const auto& vertices = batch.Vertices();
    Upload(GL_ARRAY_BUFFER, _gl->uiVertices, vertices.size() * sizeof(UiVertex), vertices.data());
    // Two triangles per quad take six indices: 10 quads draw 60.
    _gl->DrawElements(static_cast<GLsizei>(batch.QuadCount() * 6));
    _stats.uiQuads = batch.QuadCount();
}

// Reads whichever framebuffer is bound for reading, so call it before the swap or another bind. A
// width or height of zero or less returns the Image as constructed.
Image Renderer::ReadPixels(int width, int height) const {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so a large picture cannot overflow int.
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first; pictures read top row first.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps mirrored rows up to the middle. With 5 rows, 0 trades with 4 and 1 with 3, while row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        auto* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
        auto* bottom = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy_n(top, row, swap.data());
        std::copy_n(bottom, row, top);
        std::copy_n(swap.data(), row, bottom);
    }
    // The window's alpha means nothing on screen; a screenshot should be opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

} // namespace engine::render
