/*
 * Runs an engine by hand: the constructor picks the folders, creates the engine and connects the
 * scripted input, and the stepping methods then advance it by whole frames of one fixed length.
 * The destructor undoes this in reverse, engine first and folder last.
 */
#include "engine/SceneHarness.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::error_code error;
    // mkdtemp fills in the X's in place, so it needs a writable string.
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "dld-harness-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) return made;
    return {};
}

}  // namespace

SceneHarness::SceneHarness(HarnessOptions chosen) : options(std::move(chosen)) {
    if (options.dataFolder.empty()) {
        temporaryRoot = MakeTemporaryFolder();
        data = temporaryRoot / "data";
    } else {
        data = options.dataFolder;
    }
    EngineConfig config;
    config.dataFolder = data;
    // With a chosen data folder the cache goes beside it: /a/data gets /a/cache.
    config.cacheFolder = (temporaryRoot.empty() ? data.parent_path() : temporaryRoot) / "cache";
    config.seed = options.seed;
    config.echoLog = options.echoLog;
    core = std::make_unique<Engine>(config);
    core->input().SetSource(&script);
    core->application().setScreenSize(options.screenWidth, options.screenHeight);
}

SceneHarness::~SceneHarness() {
    // The engine has to end before the folder it was given is deleted.
    core.reset();
    // temporaryRoot is empty when the caller chose the data folder, which is then kept for a later
    // harness.
    if (!temporaryRoot.empty()) {
        std::error_code error;
        std::filesystem::remove_all(temporaryRoot, error);
    }
}

void SceneHarness::Build(const std::function<void(Engine&)>& builder) {
    core->Build(builder);
}

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) core->Frame(options.frameTime);
}

void SceneHarness::StepSeconds(double seconds) {
    // Rounds up to whole frames; the small subtraction stops a rounding error from adding one, so
    // 60.0000000001 gives 60 and not 61.
    Step(static_cast<int>(std::ceil(seconds / options.frameTime - 1e-9)));
}

bool SceneHarness::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    int limit = static_cast<int>(std::ceil(maxSeconds / options.frameTime));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    // The last frame may have fulfilled the condition, so it is asked once more; with maxSeconds
    // at 0 this is the only look.
    return done();
}

}  // namespace engine
