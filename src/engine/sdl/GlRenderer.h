#pragma once

#include <filesystem>
#include <string>

#include "engine/sdl/GlShaderSources.h"
#include "engine/sdl/GlUiRenderer.h"
#include "engine/sdl/GlWorldRenderer.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

/// Draws a whole frame of an engine: the 3D scene, then the UI on top.
class GlRenderer {
  public:
    /// Prepares shaders and fonts (from `fontFolder`); false with the reason in `error`.
    bool Initialise(GlDialect dialect, const std::filesystem::path& fontFolder, std::string& error);
    /// Draws the frame on a framebuffer of `width` × `height` pixels.
    void Draw(Engine& engine, int width, int height);
    /// The 3D part, for its figures.
    const GlWorldRenderer& world() const { return worldRenderer; }
    /// The UI part.
    const GlUiRenderer& ui() const { return uiRenderer; }
    GlUiRenderer& ui() { return uiRenderer; }

  private:
    GlWorldRenderer worldRenderer;
    GlUiRenderer uiRenderer;
};

}  // namespace engine::sdl
