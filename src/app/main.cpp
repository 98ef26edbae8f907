#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <exception>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssetFolder.h"
#include "app/HeadlessLoop.h"
#include "app/RunMoment.h"
#include "autopilot/HeadlessRun.h"
#include "content/SceneCatalog.h"
#include "content/art/AppPictures.h"
#include "content/art/ArtGallery.h"
#include "content/menu/MenuPreviews.h"
#include "content/sound/SoundLibrary.h"
#include "engine/Engine.h"
#include "engine/sdl/DesktopPlatform.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"
#ifdef DLD_HAS_NET
#include "engine/net/CurlWebClient.h"
#endif

namespace {

constexpr int LARGE_BLOCK_BYTES = 128 * 1024;

struct Flags {
    std::string dataFolder;
    std::string assetFolder;
    bool headless = false;
    std::optional<double> seconds;
    std::string screenshot;
    std::string scene;
    std::string moment;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool gles = false;
    std::string apiUrl;
    bool realTime = false;
    bool listScenes = false;
    bool listMoments = false;
    bool autoplay = false;
    bool unpaced = false;
    std::uint32_t seed = 1;
};

// The scenes this program can open, each once: the run's second name opens the same scene.
std::vector<std::string> KnownScenes(engine::Engine& core) {
    std::vector<std::string> names;
    for (std::string& name : core.scenes().Names()) {
        if (name != SceneNames::GAME_PLAY_SCENE) names.push_back(std::move(name));
    }
    return names;
}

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
    options.pictures = art::AppPictures::Find;
    options.silent = true;
    engine::sdl::DesktopPlatform platform(core);
    std::string error;
    if (!platform.Open(options, error)) {
        core.log().Write(fmt::format("Screenshot impossible: {}", error));
        return EXIT_FAILURE;
    }
    const std::string scene =
        flags.moment.empty() ? flags.scene : std::string(SceneNames::GAMEPLAY_SCENE);
    if (!core.LoadSceneNow(scene)) return EXIT_FAILURE;
    std::unique_ptr<RunMoment> moment;
    double seconds = flags.seconds.value_or(1.0);
    if (!flags.moment.empty()) {
        moment = RunMoment::Make(core, flags.moment);
        if (!moment) {
            core.log().Write(
                fmt::format("No moment '{}' (--list-moments names them)", flags.moment));
            return EXIT_FAILURE;
        }
        if (flags.seconds) moment->setLeadIn(*flags.seconds);
        seconds = moment->longest();
        core.input().SetSource(moment.get());
    }
    const bool taken = platform.Screenshot(flags.screenshot, seconds, flags.width, flags.height,
                                           error, [&] { return moment && moment->Shows(); });
    core.input().SetSource(nullptr);
    if (!taken) {
        core.log().Write(fmt::format("Screenshot failed: {}", error));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// Points the web API at `url`, or at $DLD_API_URL when the flag was left out; with neither, the
// built-in address stays.
void UseApiUrl(engine::Engine& core, platform::WebApiAddresses& addresses, std::string url) {
    if (const char* fromEnvironment = std::getenv("DLD_API_URL"); url.empty() && fromEnvironment) {
        url = fromEnvironment;
    }
    if (url.empty()) return;
    if (url.back() != '/') url += '/';
    addresses.baseUrl = url;
    core.log().Write(fmt::format("web API: {}", url));
}

// The gameplay scene in the window with the autopilot as its player, cowries in the profile to
// revive with, as the headless autoplay run has.
int AutoplayInWindow(engine::Engine& core, engine::sdl::DesktopPlatform& platform,
                     std::uint32_t seed) {
    core.random().InitState(seed);
    if (!core.LoadSceneNow(SceneNames::GAMEPLAY_SCENE)) return EXIT_FAILURE;
    if (PlayerData* profile = PlayerData::instance.get())
        profile->setNoOfCowrie(HeadlessRunOptions{}.cowriesForRevives);
    Autopilot pilot(core);
    core.input().SetSource(&pilot);
    const int exitCode = platform.Run();
    core.input().SetSource(nullptr);
    return exitCode;
}

// Plays the game as the command line asks, making the engine in `slot`; returns the exit code.
int PlayGame(int argc, char** argv, std::optional<engine::Engine>& slot) {
    const auto programStart = std::chrono::steady_clock::now();
#ifdef __GLIBC__
    // Large blocks (uploaded meshes, the GL driver's buffers) come and go with every tile; a fixed
    // threshold keeps them in their own mappings, given back when freed, instead of letting the
    // heap grow around them (8 MB less resident in a long windowed run).
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
#endif
    // The sounds are synthesized on a second core while the window opens and the first scene is
    // built; a scene that asks for a clip not yet made makes it itself or waits for it.
    std::future<void> sounds = std::async(std::launch::async, [] {
        for (const std::string& name : sound::SoundLibrary::Names())
            sound::SoundLibrary::Find(name);
    });
    CLI::App cli{"Dusk Lantern Dash"};
    Flags flags;
    double seconds = 0.0;
    cli.add_option("--data-dir", flags.dataFolder, "Folder for saves and settings");
    cli.add_option("--assets-dir", flags.assetFolder,
                   "Folder of the game's fonts (found by itself when left out)");
    cli.add_flag("--headless", flags.headless, "Run the scenes without window or sound device");
    auto* secondsOption = cli.add_option(
        "--seconds", seconds, "Stop after this many seconds (of game time when headless)");
    auto* shotOption =
        cli.add_option("--screenshot", flags.screenshot,
                       "Play a scene (or a moment) for --seconds (default 1) and write it as PNG");
    cli.add_option("--scene", flags.scene, "The scene to open instead of the first one");
    cli.add_option("--width", flags.width, "Window (or screenshot) width in pixels")
        ->check(CLI::Range(64, 8192));
    cli.add_option("--height", flags.height, "Window (or screenshot) height in pixels")
        ->check(CLI::Range(64, 8192));
    cli.add_flag("--fullscreen", flags.fullscreen, "Open full screen (F11 switches)");
    cli.add_flag("--gles", flags.gles, "Draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3");
    cli.add_option("--api-url", flags.apiUrl,
                   "Web API base URL (\"http://HOST:PORT/apis/\"); default: $DLD_API_URL, else the "
                   "built-in one");
    cli.add_flag(
           "--real-time", flags.realTime,
           "With --headless: play at the pace of the real clock, so web replies arrive in time")
        ->needs(cli.get_option("--headless"));
    cli.add_flag("--list-scenes", flags.listScenes,
                 "Print the name of every scene that can be opened, one a line");
    auto* momentOption = cli.add_option(
        "--moment", flags.moment,
        "With --screenshot: a moment of a run to show (the gameplay scene; --seconds of play "
        "before it)");
    cli.add_flag("--list-moments", flags.listMoments,
                 "Print the name of every moment --moment can show, one a line");
    momentOption->needs(shotOption)->excludes(cli.get_option("--scene"));
    shotOption->excludes(cli.get_option("--headless"));
    cli.add_flag("--autoplay", flags.autoplay,
                 "The autopilot plays one run for --seconds: headless as fast as it goes, then "
                 "prints its summary; in a window at the real clock's pace")
        ->needs(secondsOption);
    cli.add_flag("--unpaced", flags.unpaced,
                 "In a window: draw frames as fast as the machine goes, without vsync "
                 "(benchmarks)");
    cli.add_option("--seed", flags.seed, "Seed of the autoplay run's random numbers")
        ->needs(cli.get_option("--autoplay"));
    CLI11_PARSE(cli, argc, argv);
    if (*secondsOption) flags.seconds = seconds;

    engine::EngineConfig config;
    config.dataFolder = flags.dataFolder;
    engine::Engine& core = slot.emplace(config);
    platform::Services& services =
        platform::Services::Install(core, platform::Services::Desktop(core.paths().dataFolder()));
    UseApiUrl(core, services.webApi, flags.apiUrl);
    RegisterScenes(core);
    art::ArtGallery::Register(core);
    menupreview::Register(core);
    if (flags.listMoments) {
        for (const std::string& name : RunMoment::Names()) std::printf("%s\n", name.c_str());
        return EXIT_SUCCESS;
    }
    if (flags.listScenes) {
        for (const std::string& name : KnownScenes(core)) std::printf("%s\n", name.c_str());
        return EXIT_SUCCESS;
    }
    const std::filesystem::path assets = FindAssetFolder(flags.assetFolder);
    if (assets.empty())
        core.log().Write("No assets folder with the fonts found: texts will not show");

    if (!flags.screenshot.empty()) {
        if (flags.scene.empty() && flags.moment.empty()) {
            core.log().Write("--screenshot needs --scene or --moment");
            return EXIT_FAILURE;
        }
        return TakeScreenshot(core, flags, assets);
    }

#ifdef DLD_HAS_NET
    core.SetWebClient(std::make_unique<engine::CurlWebClient>());
#endif
    if (flags.autoplay && flags.headless) {
        HeadlessRunOptions run;
        run.seconds = seconds;
        run.seed = flags.seed;
        fmt::print("{}", FormatSummary(PlayHeadless(core, run)));
        return EXIT_SUCCESS;
    }

    SceneLog sceneLog(core);
    const std::string firstScene = flags.scene.empty() ? std::string(FIRST_SCENE) : flags.scene;
    if (flags.headless) {
        if (!core.LoadSceneNow(firstScene)) return EXIT_FAILURE;
        sceneLog.Check();
        return RunHeadless(core, {.seconds = flags.seconds,
                                  .realTime = flags.realTime,
                                  .afterFrame = [&] { sceneLog.Check(); }});
    }

    engine::sdl::DesktopOptions options;
    options.window.width = flags.width;
    options.window.height = flags.height;
    options.window.fullscreen = flags.fullscreen;
    options.window.gles = flags.gles;
    options.window.vsync = !flags.unpaced;
    options.unpaced = flags.unpaced;
    options.startedAt = programStart;
    options.fontFolder = assets / "fonts";
    options.pictures = art::AppPictures::Find;
    options.seconds = flags.seconds;
    options.afterFrame = [&] { sceneLog.Check(); };
    engine::sdl::DesktopPlatform platform(core);
    std::string error;
    if (!platform.Open(options, error)) {
        core.log().Write(
            fmt::format("The game cannot open its window ({}); try --headless", error));
        return EXIT_FAILURE;
    }
    if (flags.autoplay) return AutoplayInWindow(core, platform, flags.seed);
    if (!core.LoadSceneNow(firstScene)) return EXIT_FAILURE;
    sceneLog.Check();
    return platform.Run();
}

}  // namespace

// Whatever escapes the game is fatal: it is logged once (on the terminal before the engine
// exists) and the game ends with a failure code instead of aborting.
int main(int argc, char** argv) {
    std::optional<engine::Engine> core;
    std::string failure;
    try {
        return PlayGame(argc, argv, core);
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "an unknown error";
    }
    const std::string line = fmt::format("The game stopped on a fault: {}", failure);
    if (core) {
        core->log().Write(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return EXIT_FAILURE;
}
