#pragma once

#include <string>

namespace engine::sdl {

/// Which OpenGL the shaders are compiled for: desktop 3.3 core, or OpenGL ES 3 (phones).
enum class GlDialect { Desktop33, Es30 };

/// The GLSL sources of the renderer. The bodies are written once in the subset that GLSL 3.30
/// and GLSL ES 3.00 share; only the first lines differ.
class GlShaderSources {
  public:
    /// The vertex and fragment shaders of lit, unlit and shadow meshes in the bent world.
    static std::string WorldVertex(GlDialect dialect);
    static std::string WorldFragment(GlDialect dialect);
    /// The full-screen sky gradient.
    static std::string SkyVertex(GlDialect dialect);
    static std::string SkyFragment(GlDialect dialect);
    /// Screen-space widgets: coloured, optionally textured quads.
    static std::string UiVertex(GlDialect dialect);
    static std::string UiFragment(GlDialect dialect);
};

}  // namespace engine::sdl
