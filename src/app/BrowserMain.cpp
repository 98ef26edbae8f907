// The game in a web page: the same scenes, services and backends as the desktop window, on the
// page's canvas (WebGL 2), its sound, its fetch and its persistent storage. The page calls the
// game once per animation frame; between frames it answers fetches and runs timers.
#include <emscripten.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetFolder.h"
#include "app/GameFlags.h"
#include "app/GameStart.h"
#include "app/LogFile.h"
#include "autopilot/SessionPilot.h"
#include "content/SceneCatalog.h"
#include "content/art/AppPictures.h"
#include "content/art/ArtGallery.h"
#include "content/menu/MenuPreviews.h"
#include "engine/Engine.h"
#include "engine/net/FetchWebClient.h"
#include "engine/sdl/DesktopPlatform.h"
#include "platform/Services.h"

namespace {

// The page mounts its persistent storage here before the game starts (browser/pre.js) and
// packs the fonts here.
constexpr const char* DATA_FOLDER = "/data";
constexpr const char* ASSET_FOLDER = "/assets";
// How long an autoplayed page's run lasts when --seconds does not say.
constexpr double AUTOPLAY_RUN_SECONDS = 60.0;

// A text the page's script made with malloc, as a string.
std::string TakeText(char* text) {
    std::string taken = text ? text : "";
    std::free(text);
    return taken;
}

// The page's own origin followed by "/apis/": the server that gave the page answers the game too.
std::string PageApiUrl() {
    return TakeText(reinterpret_cast<char*>(
        EM_ASM_INT({ return stringToNewUTF8(location.origin + "/apis/"); })));
}

// Runs `event` after `seconds` between the page's frames.
void Later(double seconds, std::function<void()> event) {
    auto* pending = new std::function<void()>(std::move(event));
    emscripten_async_call(
        [](void* argument) {
            std::unique_ptr<std::function<void()>> due(
                static_cast<std::function<void()>*>(argument));
            (*due)();
        },
        pending, static_cast<int>(seconds * 1000.0));
}

void OpenInNewTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

// The page's storage takes what the game wrote (pre.js writes through after every change),
// then the page opens afresh: a web page cannot close, so quitting returns to sign-in.
void ReturnToSignIn() {
    EM_ASM({ Module.persistThen(function() { location.reload(); }); });
}

// One game in the page: made once, kept for as long as the page lives.
class BrowserGame {
  public:
    explicit BrowserGame(const GameFlags& flags) : flags(flags) {}

    int Start() {
        engine::EngineConfig config;
        config.dataFolder = flags.dataFolder.empty() ? DATA_FOLDER : flags.dataFolder;
        config.echoLog = false;
        engine::Engine& core = slot.emplace(config);
        // The page's console is where a developer looks: every line goes there as well.
        logFile.emplace(core.paths().dataFolder(), true);
        logFile->Attach(core.log());
        platform::Services& services = platform::Services::Install(
            core, platform::Services::Browser(core.paths().dataFolder(), Later));
        UseApiUrl(core, services.webApi.baseUrl,
                  flags.apiUrl.empty() ? PageApiUrl() : flags.apiUrl);
        core.application().SetUrlOpener(OpenInNewTab);
        RegisterScenes(core);
        art::ArtGallery::Register(core);
        menupreview::Register(core);
        core.SetWebClient(std::make_unique<engine::FetchWebClient>());

        const std::filesystem::path assets =
            FindAssetFolder(flags.assetFolder.empty() ? ASSET_FOLDER : flags.assetFolder);
        if (assets.empty()) core.log().Tell("No fonts in the page's files: texts will not show");
        engine::sdl::DesktopOptions options;
        options.window.width = flags.width;
        options.window.height = flags.height;
        options.window.gles = true;
        options.fontFolder = assets / "fonts";
        options.pictures = art::AppPictures::Find;
        // An autoplayed page plays its session on: --seconds is then the length of its run.
        if (!flags.autoplay) options.seconds = flags.seconds;
        // The page's clock starts at zero when the page opened.
        options.startedAt = std::chrono::steady_clock::time_point{};
        options.startedWhat = "the page opened";
        options.backgroundOnFocusLoss = false;
        options.afterFrame = [this] { sceneLog->Check(); };
        sceneLog.emplace(core);
        platform.emplace(core);
        std::string error;
        if (!platform->Open(options, error)) {
            core.log().Tell(fmt::format("The game cannot draw in this page ({})", error));
            return EXIT_FAILURE;
        }
        if (!OpenScene(core, flags.scene.empty() ? std::string(FIRST_SCENE) : flags.scene))
            return EXIT_FAILURE;
        if (flags.autoplay) {
            core.random().InitState(flags.seed);
            pilot =
                std::make_unique<SessionPilot>(core, flags.seconds.value_or(AUTOPLAY_RUN_SECONDS));
            core.input().SetSource(pilot.get());
        }
        sceneLog->Check();
        platform->BeginFrames();
        return EXIT_SUCCESS;
    }

    // One animation frame of the page; a fault stops the frames with its reason.
    void Frame() {
        try {
            if (platform->StepFrame() != engine::sdl::DesktopPlatform::FrameStep::Ended) return;
        } catch (const std::exception& error) {
            emscripten_cancel_main_loop();
            slot->log().Tell(fmt::format("The game stopped on a fault: {}", error.what()));
            return;
        }
        emscripten_cancel_main_loop();
        const bool quit = slot->application().quitRequested();
        platform->EndFrames();
        if (pilot) slot->input().SetSource(nullptr);
        slot->log().Tell(quit ? "The game quit: back to sign-in" : "The game ended");
        if (quit) ReturnToSignIn();
    }

  private:
    GameFlags flags;
    // Declared before the engine, so that it outlives it and takes its last lines too.
    std::optional<LogFile> logFile;
    std::optional<engine::Engine> slot;
    std::optional<SceneLog> sceneLog;
    std::optional<engine::sdl::DesktopPlatform> platform;
    std::unique_ptr<SessionPilot> pilot;
};

}  // namespace

// The page's address carries the game's flags (pre.js turns "?autoplay&seconds=60" into
// "--autoplay --seconds 60"). A fault that escapes the game is told on the page's console.
int main(int argc, char** argv) {
    GameFlags flags;
    if (std::optional<int> exitCode = ParseGameFlags(argc, argv, flags)) return *exitCode;
    // Lives as long as the page: the frames run after main has returned.
    auto* game = new BrowserGame(flags);
    try {
        if (int failed = game->Start(); failed != EXIT_SUCCESS) return failed;
    } catch (const engine::UnusableFolder& problem) {
        std::fprintf(stderr, "The game cannot start: %s\n", problem.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The game stopped on a fault: %s\n", error.what());
        return EXIT_FAILURE;
    }
    emscripten_set_main_loop_arg([](void* page) { static_cast<BrowserGame*>(page)->Frame(); }, game,
                                 0, false);
    return EXIT_SUCCESS;
}
