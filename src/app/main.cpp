#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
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
#include "app/GameFlags.h"
#include "app/GameStart.h"
#include "app/HeadlessLoop.h"
#include "app/LogFile.h"
#include "app/RunMoment.h"
#include "autopilot/Autopilot.h"
#include "autopilot/HeadlessRun.h"
#include "content/SceneCatalog.h"
#include "content/art/AppPictures.h"
#include "content/art/ArtGallery.h"
#include "content/menu/MenuPreviews.h"
#include "content/sound/SoundLibrary.h"
#include "engine/Engine.h"
#include "engine/sdl/DesktopPlatform.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"
#ifdef DLD_HAS_NET
#include "engine/net/CurlWebClient.h"
#endif

namespace {

// Setting the threshold at all is what counts: glibc otherwise raises it by itself as large mapped
// blocks are freed, and later blocks of that size would then come from the heap.
constexpr int LARGE_BLOCK_BYTES = 128 * 1024;

int TakeScreenshot(engine::Engine& core, const GameFlags& flags,
                   const std::filesystem::path& assets) {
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
        core.log().Tell(fmt::format("Screenshot impossible: {}", error));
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
            core.log().Tell(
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
        core.log().Tell(fmt::format("Screenshot failed: {}", error));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// Why the window would have nowhere to show, or empty when there is a display (SDL would
// otherwise draw into an invisible offscreen window). A video driver chosen by hand is trusted.
std::string MissingDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(variable); value && *value) return {};
    }
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// Plays the game as `flags` ask, making the engine in `slot` and its log file in `logFile`;
// returns the exit code.
int PlayGame(const GameFlags& flags, std::optional<engine::Engine>& slot,
             std::optional<LogFile>& logFile) {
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
    engine::EngineConfig config;
    config.dataFolder = flags.dataFolder;
    config.echoLog = false;
    engine::Engine& core = slot.emplace(config);
    logFile.emplace(core.paths().dataFolder(), flags.verbose);
    logFile->Attach(core.log());
    platform::Services& services =
        platform::Services::Install(core, platform::Services::Desktop(core.paths().dataFolder()));
    const char* fromEnvironment = std::getenv("DLD_API_URL");
    UseApiUrl(core, services.webApi.baseUrl,
              flags.apiUrl.empty() && fromEnvironment ? fromEnvironment : flags.apiUrl);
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
        core.log().Tell("No assets folder with the fonts found: texts will not show");

    if (!flags.screenshot.empty()) {
        if (flags.scene.empty() && flags.moment.empty()) {
            core.log().Tell("--screenshot needs --scene or --moment");
            return EXIT_FAILURE;
        }
        return TakeScreenshot(core, flags, assets);
    }

#ifdef DLD_HAS_NET
    core.SetWebClient(std::make_unique<engine::CurlWebClient>());
#endif
    if (flags.autoplay && flags.headless) {
        HeadlessRunOptions run;
        run.seconds = *flags.seconds;
        run.seed = flags.seed;
        fmt::print("{}", FormatSummary(PlayHeadless(core, run)));
        return EXIT_SUCCESS;
    }

    SceneLog sceneLog(core);
    const std::string firstScene = flags.scene.empty() ? std::string(FIRST_SCENE) : flags.scene;
    if (flags.headless) {
        if (!OpenScene(core, firstScene)) return EXIT_FAILURE;
        sceneLog.Check();
        // A game without an end keeps to the real clock rather than spinning a core forever.
        return RunHeadless(core, {.seconds = flags.seconds,
                                  .realTime = flags.realTime || !flags.seconds,
                                  .afterFrame = [&] { sceneLog.Check(); }});
    }
    if (std::string missing = MissingDisplay(); !missing.empty()) {
        core.log().Tell(
            fmt::format("The game cannot open its window ({}); try --headless", missing));
        return EXIT_FAILURE;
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
        core.log().Tell(fmt::format("The game cannot open its window ({}); try --headless", error));
        return EXIT_FAILURE;
    }
    if (flags.autoplay) {
        std::unique_ptr<Autopilot> pilot = StartAutoplay(core, flags.seed);
        if (!pilot) return EXIT_FAILURE;
        const int exitCode = platform.Run();
        core.input().SetSource(nullptr);
        return exitCode;
    }
    if (!OpenScene(core, firstScene)) return EXIT_FAILURE;
    sceneLog.Check();
    return platform.Run();
}

}  // namespace

// Whatever escapes the game is fatal: it is told once (on the terminal before the engine
// exists) and the game ends with a failure code instead of aborting.
int main(int argc, char** argv) {
    GameFlags flags;
    if (std::optional<int> exitCode = ParseGameFlags(argc, argv, flags)) return *exitCode;
    // Declared before the engine, so that it outlives it and takes its last lines too.
    std::optional<LogFile> logFile;
    std::optional<engine::Engine> core;
    std::string failure;
    try {
        return PlayGame(flags, core, logFile);
    } catch (const engine::UnusableFolder& problem) {
        // The game does not play on elsewhere, which would sign in as a new player.
        std::fprintf(stderr, "The game cannot start: %s (choose another one with --data-dir)\n",
                     problem.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "an unknown error";
    }
    const std::string line = fmt::format("The game stopped on a fault: {}", failure);
    if (core) {
        core->log().Tell(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return EXIT_FAILURE;
}
