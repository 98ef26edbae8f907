/*
 * Prepares the scene renderer and then the UI renderer, stopping at the first that fails, and runs
 * them in the same order each frame.
 */
#include "engine/sdl/GlRenderer.h"

namespace engine::sdl {

bool GlRenderer::Initialise(GlDialect dialect, const std::filesystem::path& fontFolder,
                            std::string& error) {
    return worldRenderer.Initialise(dialect, error) &&
           uiRenderer.Initialise(dialect, fontFolder, error);
}

void GlRenderer::Draw(Engine& engine, int width, int height) {
    worldRenderer.Draw(engine, width, height);
    uiRenderer.Draw(engine, width, height);
}

}  // namespace engine::sdl
