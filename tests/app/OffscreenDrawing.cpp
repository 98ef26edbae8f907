/*
 * Sets up a hidden window, a renderer and a quiet engine, then draws that engine's scene into an
 * off-screen target and reads the pixels back. Open must succeed before Draw, since it makes the
 * OpenGL context that the target and the renderer use.
 */
#include "app/OffscreenDrawing.h"

#include <cstdlib>

#include "engine/sdl/GlOffscreenTarget.h"

namespace apptest {

namespace {

engine::EngineConfig Quiet() {
    engine::EngineConfig config;
    config.echoLog = false;
    return config;
}

}  // namespace

OffscreenDrawing::OffscreenDrawing(int size) : size(size), core(Quiet()) {}

bool OffscreenDrawing::HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

bool OffscreenDrawing::Open(std::string& error) {
    engine::sdl::WindowOptions options;
    options.hidden = true;
    options.width = size;
    options.height = size;
    if (!window.Open(options, error)) return false;
    core.application().setScreenSize(size, size);
    return gl.Initialise(engine::sdl::GlDialect::Desktop33, {}, error);
}

engine::sdl::CapturedFrame OffscreenDrawing::Draw(int frames) {
    engine::sdl::GlOffscreenTarget target;
    if (!target.Create(size, size)) return {};
    target.Bind(true);
    for (int frame = 0; frame < frames; ++frame) gl.Draw(core, size, size);
    // Read while the target is still bound, as the pixels come from whatever is bound at that
    // moment.
    engine::sdl::CapturedFrame picture = engine::sdl::FrameCapture::Read(size, size);
    target.Bind(false);
    return picture;
}

}  // namespace apptest
