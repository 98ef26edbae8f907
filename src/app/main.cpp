#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetFolder.h"
#include "content/SceneCatalog.h"
#include "content/art/ArtGallery.h"
#include "engine/Engine.h"
#include "engine/sdl/DesktopPlatform.h"
#ifdef DLD_HAS_NET
#include "engine/net/CurlWebClient.h"
#endif

namespace {

struct Flags {
    std::string dataFolder;
    std::string assetFolder;
    bool headless = false;
    std::optional<double> seconds;
    std::string screenshot;
    std::string scene;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool gles = false;
};

// Logs every scene change, so a run's log tells which screens it went through.
class SceneLog {
  public:
    explicit SceneLog(engine::Engine& engine) : engine(engine) {}
    void Check() {
        const std::string& now = engine.scenes().activeSceneName();
        if (now == last) return;
        last = now;
        engine.log().Write(fmt::format("scene: {}", now));
    }

  private:
    engine::Engine& engine;
    std::string last;
};

int TakeScreenshot(engine::Engine& core, const Flags& flags, const std::filesystem::path& assets) {
    engine::sdl::DesktopOptions options;
    options.window.width = flags.width;
    options.window.height = flags.height;
    options.window.hidden = true;
    options.window.gles = flags.gles;
    options.fontFolder = assets / "fonts";
    options.silent = true;
    engine::sdl::DesktopPlatform platform(core);
    std::string error;
    if (!platform.Open(options, error)) {
        core.log().Write(fmt::format("Screenshot impossible: {}", error));
        return EXIT_FAILURE;
    }
    if (!core.LoadSceneNow(flags.scene)) return EXIT_FAILURE;
    if (!platform.Screenshot(flags.screenshot, flags.seconds.value_or(1.0), flags.width,
                             flags.height, error)) {
        core.log().Write(fmt::format("Screenshot failed: {}", error));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Dusk Lantern Dash"};
    Flags flags;
    double seconds = 0.0;
    cli.add_option("--data-dir", flags.dataFolder, "Folder for saves and settings");
    cli.add_option("--assets-dir", flags.assetFolder,
                   "Folder of the game's fonts (found by itself when left out)");
    cli.add_flag("--headless", flags.headless, "Run the scenes without window or sound device");
    auto* secondsOption = cli.add_option(
        "--seconds", seconds, "Stop after this many seconds (of game time when headless)");
    auto* shotOption = cli.add_option("--screenshot", flags.screenshot,
                                      "Play a scene for --seconds (default 1) and write it as PNG");
    cli.add_option("--scene", flags.scene, "The scene to open instead of the first one");
    cli.add_option("--width", flags.width, "Window (or screenshot) width in pixels")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", flags.height, "Window (or screenshot) height in pixels")
        ->check(CLI::Range(64, 8192));
    cli.add_flag("--fullscreen", flags.fullscreen, "Open full screen (F11 switches)");
    cli.add_flag("--gles", flags.gles, "Draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3");
    shotOption->needs(cli.get_option("--scene"))->excludes(cli.get_option("--headless"));
    CLI11_PARSE(cli, argc, argv);
    if (*secondsOption) flags.seconds = seconds;

    engine::EngineConfig config;
    config.dataFolder = flags.dataFolder;
    engine::Engine core(config);
    RegisterScenes(core);
    art::ArtGallery::Register(core);
    const std::filesystem::path assets = FindAssetFolder(flags.assetFolder);
    if (assets.empty())
        core.log().Write("No assets folder with the fonts found: texts will not show");

    if (!flags.screenshot.empty()) return TakeScreenshot(core, flags, assets);

#ifdef DLD_HAS_NET
    core.SetWebClient(std::make_unique<engine::CurlWebClient>());
#endif
    SceneLog sceneLog(core);
    const std::string firstScene = flags.scene.empty() ? std::string(FIRST_SCENE) : flags.scene;
    if (flags.headless) {
        if (!core.LoadSceneNow(firstScene)) return EXIT_FAILURE;
        sceneLog.Check();
        return engine::sdl::DesktopPlatform::RunHeadless(core, flags.seconds,
                                                         [&] { sceneLog.Check(); });
    }

    engine::sdl::DesktopOptions options;
    options.window.width = flags.width;
    options.window.height = flags.height;
    options.window.fullscreen = flags.fullscreen;
    options.window.gles = flags.gles;
    options.fontFolder = assets / "fonts";
    options.seconds = flags.seconds;
    options.afterFrame = [&] { sceneLog.Check(); };
    engine::sdl::DesktopPlatform platform(core);
    std::string error;
    if (!platform.Open(options, error)) {
        core.log().Write(
            fmt::format("The game cannot open its window ({}); try --headless", error));
        return EXIT_FAILURE;
    }
    if (!core.LoadSceneNow(firstScene)) return EXIT_FAILURE;
    sceneLog.Check();
    return platform.Run();
}
