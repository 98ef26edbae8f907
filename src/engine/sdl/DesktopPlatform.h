#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlAudioOutput;

/// How the desktop game opens.
struct DesktopOptions {
    WindowOptions window;
    /// Where the UI fonts are.
    std::filesystem::path fontFolder;
    /// Where images find the app's pictures by name.
    GlUiRenderer::PictureLookup pictures;
    /// Ends the game after this many seconds (of real time in a window, of game time headless).
    std::optional<double> seconds;
    /// Opens no sound device (screenshots).
    bool silent = false;
    /// Called after every frame (for the app's own bookkeeping).
    std::function<void()> afterFrame;
    /// Draws frames as fast as the machine goes instead of at the display's rate (benchmarks;
    /// the window should then open without vsync).
    bool unpaced = false;
    /// Whether losing the keyboard's focus sends the game to the background, as a hidden or
    /// minimised window does (a page in a visible tab plays on).
    bool backgroundOnFocusLoss = true;
    /// When the program began, for the log line that tells when the first frame was shown.
    std::optional<std::chrono::steady_clock::time_point> startedAt;
    /// What `startedAt` marks, as that line names it.
    std::string startedWhat = "the program began";
};

/// The desktop around an engine: the window and its frame loop, the OpenGL renderer, the sound
/// device and the window's input. While the window is in the background (lost focus or
/// minimised) no frame runs and every sound holds, as a phone pauses an app that leaves the screen.
class DesktopPlatform {
  public:
    explicit DesktopPlatform(Engine& engine);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Opens the window, the renderer and (unless silent) the sound device, and connects them to
    /// the engine; false with the reason in `error`. A missing sound device is not an error: the
    /// game plays silently and says so in the log.
    bool Open(const DesktopOptions& options, std::string& error);
    /// Runs frames at the display's rate until the window closes, the game quits or the time is
    /// up; returns the process exit code.
    int Run();

    /// What one pass of the frame loop did.
    enum class FrameStep { Drawn, InBackground, Ended };
    /// The frame loop one pass at a time, for a host that owns the loop itself (the browser
    /// calls the game once per animation frame): BeginFrames once, StepFrame for every pass
    /// (it never waits: in the background it returns at once), EndFrames once, which logs the
    /// figures and returns the exit code.
    void BeginFrames();
    FrameStep StepFrame();
    int EndFrames();
    /// Plays `seconds` of the loaded scene in fixed sixtieths of a second (or fewer: up to the
    /// frame after `shown` first returns true), draws the last frame at `width` × `height` pixels
    /// off screen and writes it to `file` as PNG; false with the reason.
    bool Screenshot(const std::filesystem::path& file, double seconds, int width, int height,
                    std::string& error, const std::function<bool()>& shown = {});

    /// The sixtieth of a second that headless runs and screenshots step by.
    static constexpr double FIXED_FRAME = 1.0 / 60.0;

  private:
    struct FrameLoop;
    void HandleWindowEvent(const SDL_Event& event, bool& running);
    /// Hears the window go to the background and come back as SDL learns of it.
    static int WatchWindow(void* self, SDL_Event* event);
    void SetBackground(bool inBackground);

    Engine& engine;
    DesktopOptions options;
    SdlWindow window;
    GlRenderer renderer;
    SdlInput input;
    SdlAudioOutput* audio = nullptr;
    bool background = false;
    bool resumeClock = false;
    std::unique_ptr<FrameLoop> loop;
    bool watching = false;
};

}  // namespace engine::sdl
