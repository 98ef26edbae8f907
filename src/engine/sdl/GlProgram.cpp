/*
 * Compiles two shaders, links them into a program and remembers where its uniforms are. Build
 * leaves the program and its locations untouched until a new link has succeeded, so a failed
 * rebuild keeps the earlier program usable.
 */
#include "engine/sdl/GlProgram.h"

#include <vector>

namespace engine::sdl {

namespace {

// Returns 0 on failure, a name GL never gives to a shader, with the log in `error` after the
// shader's kind.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; at least one zero
    // byte keeps log.data() a valid string.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id != 0) glDeleteProgram(id);
}

bool GlProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so this is right whether
    // or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(program);
        return false;
    }
    if (id != 0) glDeleteProgram(id);
    id = program;
    // Locations belong to one linked program and may differ in the next.
    locations.clear();
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto found = locations.find(name);
    if (found != locations.end()) return found->second;
    GLint location = glGetUniformLocation(id, name);
    // A -1 is stored as well; glUniform calls ignore that location.
    locations.emplace(name, location);
    return location;
}

}  // namespace engine::sdl
