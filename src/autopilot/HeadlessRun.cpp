/*
 * Plays the gameplay scene on the caller's engine with an autopilot supplying the input, and turns
 * the outcome into figures and text. The log sink, seed and input source are set before the scene
 * loads; the profile is adjusted after it, and then fixed-length frames run until a time or frame
 * bound. Hits and deaths arrive through the log during play, while score, distance and the pilot's
 * counters are read once at the end.
 */
#include "autopilot/HeadlessRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "run/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Objects already marked for destruction can still be in the engine's list, so they are left out
// here.
std::size_t LiveObjects(const engine::Engine& engine) {
    return static_cast<std::size_t>(
        std::count_if(engine.objects().begin(), engine.objects().end(),
                      [](const auto& object) { return !object->isBeingDestroyed(); }));
}

}  // namespace

RunSummary PlayHeadless(engine::Engine& engine, const HeadlessRunOptions& options) {
    RunSummary summary;
    // Hits and deaths are read from the run's own log lines: the chaser attacks on every counted
    // hit, and every death is logged.
    engine.log().SetSink([&summary](std::string_view line) {
        // The whole line must match, so rewording either log message would silently leave its
        // count at zero.
        if (line == "Attack the player") ++summary.hits;
        if (line == "runner has died") ++summary.deaths;
    });
    // Seeding comes before the load so that random draws made while loading follow the seed too.
    engine.random().InitState(options.seed);
    Autopilot pilot(engine, options.autopilot);
    engine.input().SetSource(&pilot);
    if (!engine.LoadSceneNow(SceneNames::GAMEPLAY_SCENE)) {
        engine.input().SetSource(nullptr);
        return summary;
    }
    if (PlayerData* profile = PlayerData::instance.get()) {
        profile->setNoOfCowrie(options.cowriesForRevives);
        // Runs after the cowries are set, so the callback can override their number.
        if (options.profile) options.profile(*profile);
    }

    const double frameTime = 1.0 / std::max(1, options.framesPerSecond);
    const auto started = Clock::now();
    std::uint64_t frames = 0;
    double worst = 0.0;
    // Game time stops while the runner is dead, so the frames are bounded too.
    const std::uint64_t frameLimit =
        static_cast<std::uint64_t>(options.seconds / frameTime) * 4 + 600;
    // The tolerance avoids an extra frame when the summed frame times end a hair short: 60 s at 60
    // frames per second is about 3600 frames, against a limit of about 15000.
    while (engine.time().time() < options.seconds - 1e-9 && frames < frameLimit) {
        // Times Frame alone; afterFrame's cost goes into wallSeconds, and so into the mean.
        const auto before = Clock::now();
        engine.Frame(frameTime);
        const double took =
            std::chrono::duration<double, std::micro>(Clock::now() - before).count();
        if (took > worst) {
            worst = took;
            summary.worstFrameAt = engine.time().time();
        }
        ++frames;
        // Takes the full list, including objects being destroyed, so it can exceed a count from
        // LiveObjects.
        summary.mostObjectsAlive = std::max(summary.mostObjectsAlive, engine.objects().size());
        if (options.afterFrame) options.afterFrame(engine, engine.time().time());
    }
    summary.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    summary.gameSeconds = engine.time().time();
    summary.meanFrameMicros =
        frames ? summary.wallSeconds * 1e6 / static_cast<double>(frames) : 0.0;
    summary.worstFrameMicros = worst;
    summary.objectsAlive = LiveObjects(engine);
    if (GameManager* run = GameManager::instance.get()) {
        summary.score = run->getSessionScoreCount();
        summary.asa = run->getSessionAsaCount();
    }
    if (engine::GameObject* runner = engine::GameObject::FindWithTag("Player")) {
        summary.distance = runner->transform().position().z;
    }
    summary.lanesChanged = pilot.lanesChanged();
    summary.jumps = pilot.jumps();
    summary.rolls = pilot.rolls();
    // The pilot is a local, so the engine must drop its pointer before this function returns.
    engine.input().SetSource(nullptr);
    engine.log().SetSink({});
    return summary;
}

std::string FormatSummary(const RunSummary& summary) {
    return fmt::format(
        "score: {}\ndistance: {:.1f}\nasa: {}\nhits: {}\ndeaths: {}\nobjects alive: {}\n"
        "most objects alive: {}\ngame seconds: {:.1f}\nwall seconds: {:.3f}\nspeed: {:.0f}x real "
        "time\n"
        "frame cost: {:.1f} us mean, {:.1f} us worst (at {:.2f} s)\nlane changes: {}\njumps: "
        "{}\nrolls: {}\n",
        summary.score, summary.distance, summary.asa, summary.hits, summary.deaths,
        summary.objectsAlive, summary.mostObjectsAlive, summary.gameSeconds, summary.wallSeconds,
        summary.wallSeconds > 0 ? summary.gameSeconds / summary.wallSeconds : 0.0,
        summary.meanFrameMicros, summary.worstFrameMicros, summary.worstFrameAt,
        summary.lanesChanged, summary.jumps, summary.rolls);
}
