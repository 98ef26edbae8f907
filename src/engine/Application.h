#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The platforms the game knows of.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

/// The application's place in its platform: which platform, quitting, opening web addresses,
/// and the screen's size.
class Application {
  public:
    /// The platform the game runs on (the desktop build says LinuxPlayer; tests may pretend).
    RuntimePlatform platform() const { return runtimePlatform; }
    void setPlatform(RuntimePlatform value) { runtimePlatform = value; }

    /// Opens a web address in the platform's browser (through an argument vector, never a shell).
    void OpenURL(std::string_view url);
    /// The addresses opened so far.
    const std::vector<std::string>& openedUrls() const { return opened; }
    /// Replaces how addresses are opened (tests record instead of starting a browser).
    void SetUrlOpener(std::function<void(const std::string&)> opener) {
        urlOpener = std::move(opener);
    }

    /// Asks the application to end after this frame.
    void Quit() { quitAsked = true; }
    /// True once Quit was asked for.
    bool quitRequested() const { return quitAsked; }

    /// The screen (or window) size in pixels.
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }
    void setScreenSize(int w, int h) {
        width = w;
        height = h;
    }

  private:
    RuntimePlatform runtimePlatform = RuntimePlatform::LinuxPlayer;
    std::function<void(const std::string&)> urlOpener;
    std::vector<std::string> opened;
    bool quitAsked = false;
    int width = 1080;
    int height = 1920;
};

/// Starts the desktop's opener ("xdg-open") for `url` without a shell; false when it can't start.
bool OpenUrlWithDesktop(const std::string& url);

}  // namespace engine
