#pragma once

#include <SDL.h>

#include <string>

namespace engine::sdl {

/// How the game's window opens.
struct WindowOptions {
    std::string title = "Dusk Lantern Dash";
    /// Size in screen points (portrait like a phone by default).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Opens without showing (for screenshots drawn off screen).
    bool hidden = false;
    /// Asks OpenGL ES 3.0 instead of desktop OpenGL 3.3 core.
    bool gles = false;
    /// Lets the swap wait for the display (off: frames go out as soon as they are drawn).
    bool vsync = true;
};

/// The SDL window with its OpenGL context: resizable, high-DPI aware, fullscreen on request.
class SdlWindow {
  public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its context current; false with the reason in `error`.
    bool Open(const WindowOptions& options, std::string& error);
    /// Shows the frame just drawn (waits for the display when vsync is on).
    void Present();
    /// Switches between a window and the desktop's full screen.
    void ToggleFullscreen();
    /// Size of the drawable area in pixels (larger than the window on high-DPI screens).
    int pixelWidth() const;
    int pixelHeight() const;
    /// Pixels per screen point (for mouse positions, which SDL gives in points).
    float pixelsPerPoint() const;
    /// The display's refresh rate in frames per second (60 when unknown).
    int refreshRate() const;
    /// True when the swap waits for the display.
    bool vsync() const { return hasVsync; }
    /// The SDL window's id (events name it).
    Uint32 id() const { return window ? SDL_GetWindowID(window) : 0; }
    /// True when the context is OpenGL ES.
    bool gles() const { return isGles; }

  private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool hasVsync = false;
    bool isGles = false;
};

}  // namespace engine::sdl
