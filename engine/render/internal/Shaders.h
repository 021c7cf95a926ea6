#pragma once
// The renderer's GLSL, written once for OpenGL 3.3 core, OpenGL ES 3.0 and WebGL 2: the
// sources carry no version line; GlProgram puts the right one on top at run time.

namespace engine::render::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

} // namespace engine::render::shaders
