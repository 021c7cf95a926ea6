#pragma once
// A linked GLSL program, built from version-less sources with the header the context
// needs, and the small GL helpers the renderer shares.

#include "engine/render/internal/GlApi.h"

#include <string>

namespace engine::render {

// "#version 330 core" on desktop GL, "#version 300 es" on GLES and WebGL 2.
const char* GlslHeader(bool es);

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure says which program and stage, with the driver's log.
    bool Build(const std::string& name, bool es, const char* vertex, const char* fragment,
               std::string& error);
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

} // namespace engine::render
