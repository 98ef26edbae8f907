#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/sdl/FrameCapture.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace apptest {

/// The game's renderer in a hidden window's OpenGL context, drawing an engine of its own into a
/// square picture off the screen, for tests that check what is drawn.
class OffscreenDrawing {
  public:
    explicit OffscreenDrawing(int size);

    /// True when there is an X display to open the window on (tests skip without one).
    static bool HasDisplay();
    /// Opens the window and prepares the renderer; false with the reason in `error`.
    bool Open(std::string& error);
    /// Draws `frames` frames of the engine's scene and reads the last one back (rows from the
    /// top).
    engine::sdl::CapturedFrame Draw(int frames = 1);

    engine::Engine& engine() { return core; }
    engine::sdl::GlRenderer& renderer() { return gl; }

  private:
    int size;
    engine::Engine core;
    engine::sdl::SdlWindow window;
    engine::sdl::GlRenderer gl;
};

}  // namespace apptest
