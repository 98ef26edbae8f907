#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine::sdl {

/// A linked pair of shaders and the locations of its uniforms.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links the two sources; false with the compiler's message in `error`.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);
    /// Makes this the program that draws.
    void Use() const { glUseProgram(id); }
    /// The location of a uniform (-1 when the shaders do not use it), looked up once.
    GLint Uniform(const char* name);
    /// True once built.
    bool ready() const { return id != 0; }

  private:
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace engine::sdl
