// Headless autoplay runs measured: how many game seconds one core plays per wall-clock second,
// how resident memory and the live objects behave over an hour of play, and how many of 20 seeded
// ten-minute runs the autopilot survives with no power-up items owned.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "autopilot/HeadlessRun.h"
#include "content/SceneCatalog.h"
#include "engine/Engine.h"
#include "platform/Services.h"

namespace {

// A fresh engine with the game's scenes and a data folder of its own, removed afterwards.
class BenchGame {
  public:
    explicit BenchGame(int index) {
        folder = std::filesystem::temp_directory_path() /
                 fmt::format("dld-autoplay-bench-{}-{}", ::getpid(), index);
        engine::EngineConfig config;
        config.dataFolder = folder / "data";
        config.cacheFolder = folder / "cache";
        config.echoLog = false;
        core = std::make_unique<engine::Engine>(config);
        platform::Services::Install(*core, platform::Services::InMemory());
        RegisterScenes(*core);
    }
    ~BenchGame() {
        core.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    engine::Engine& engine() { return *core; }

  private:
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> core;
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

int Speed(double seconds, std::uint32_t seed) {
    BenchGame game(0);
    HeadlessRunOptions options;
    options.seconds = seconds;
    options.seed = seed;
    RunSummary summary = PlayHeadless(game.engine(), options);
    double speed = summary.gameSeconds / summary.wallSeconds;
    fmt::print(
        "speed: {:.0f} game seconds per wall-clock second at 60 frames per game second "
        "({:.0f} game s in {:.2f} wall s; frame cost {:.1f} us mean, {:.0f} us worst) target >= "
        "300: {}\n",
        speed, summary.gameSeconds, summary.wallSeconds, summary.meanFrameMicros,
        summary.worstFrameMicros, speed >= 300.0 ? "met" : "MISSED");
    return EXIT_SUCCESS;
}

int Memory(int minutes, std::uint32_t seed) {
    BenchGame game(0);
    HeadlessRunOptions options;
    options.seconds = minutes * 60.0;
    options.seed = seed;
    double firstMinute = 0.0, most = 0.0;
    std::size_t fewestObjects = SIZE_MAX, mostObjects = 0;
    int nextMinute = 1;
    options.afterFrame = [&](engine::Engine& core, double gameTime) {
        if (gameTime < nextMinute * 60.0) return;
        double resident = ResidentMegabytes();
        std::size_t objects = core.objects().size();
        if (nextMinute == 1) firstMinute = resident;
        most = std::max(most, resident);
        fewestObjects = std::min(fewestObjects, objects);
        mostObjects = std::max(mostObjects, objects);
        if (nextMinute % 10 == 0)
            fmt::print("  minute {:3}: resident {:.1f} MB, {} objects\n", nextMinute, resident,
                       objects);
        ++nextMinute;
    };
    RunSummary summary = PlayHeadless(game.engine(), options);
    double growth = most - firstMinute;
    fmt::print(
        "memory over {:.0f} game minutes: resident {:.1f} MB after the first minute, at most "
        "{:.1f} MB "
        "(growth {:.2f} MB, target <= 2: {}); live objects between {} and {} at the minute marks, "
        "at most {} at any frame; {} deaths\n",
        summary.gameSeconds / 60.0, firstMinute, most, growth, growth <= 2.0 ? "met" : "MISSED",
        fewestObjects, mostObjects, summary.mostObjectsAlive, summary.deaths);
    return EXIT_SUCCESS;
}

int Fairness(int seeds, double seconds) {
    int survived = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        BenchGame game(seed);
        HeadlessRunOptions options;
        options.seconds = seconds;
        options.seed = static_cast<std::uint32_t>(seed);
        // No items: any power-up met is one picked up on the track.
        options.profile = [](PlayerData&) {};
        RunSummary summary = PlayHeadless(game.engine(), options);
        if (summary.deaths == 0) ++survived;
        fmt::print("  seed {:2}: {} hits, {} deaths, score {}, distance {:.0f}\n", seed,
                   summary.hits, summary.deaths, summary.score, summary.distance);
    }
    fmt::print(
        "fairness: {} of {} seeded runs of {:.0f} game seconds without a death (target >= 18 of "
        "20: {})\n",
        survived, seeds, seconds, survived >= seeds - 2 ? "met" : "MISSED");
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Headless autoplay benchmarks"};
    cli.require_subcommand(1);
    double seconds = 600.0;
    std::uint32_t seed = 3;
    int minutes = 60, seeds = 20;
    auto* speed = cli.add_subcommand("speed", "Game seconds played per wall-clock second");
    speed->add_option("--seconds", seconds, "Game seconds to play");
    speed->add_option("--seed", seed, "Seed of the run");
    auto* memory = cli.add_subcommand("memory", "Resident memory and live objects over a long run");
    memory->add_option("--minutes", minutes, "Game minutes to play");
    memory->add_option("--seed", seed, "Seed of the run");
    auto* fairness = cli.add_subcommand("fairness", "Seeded ten-minute runs survived");
    fairness->add_option("--seeds", seeds, "Number of seeds");
    fairness->add_option("--seconds", seconds, "Game seconds of each run");
    CLI11_PARSE(cli, argc, argv);
    if (*speed) return Speed(seconds, seed);
    if (*memory) return Memory(minutes, seed);
    return Fairness(seeds, seconds);
}
