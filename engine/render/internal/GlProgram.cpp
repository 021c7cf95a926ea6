#include "engine/render/internal/GlProgram.h"

#include <vector>

namespace engine::render {

const char* GlslHeader(bool es) {
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

namespace {

GLuint Compile(GLenum stage, bool es, const char* source, std::string& log) {
    GLuint shader = glCreateShader(stage);
    const char* parts[2] = {GlslHeader(es), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

bool GlProgram::Build(const std::string& name, bool es, const char* vertex, const char* fragment,
                      std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, es, vertex, log);
    if (!vs) {
        error = "shader " + name + " (vertex): " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, es, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + " (fragment): " + log;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        glDeleteProgram(program);
        error = "shader " + name + " (link): " + text;
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = program;
    return true;
}

} // namespace engine::render
