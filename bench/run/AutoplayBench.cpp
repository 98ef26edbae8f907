// Headless autoplay runs measured: how many game seconds one core plays per wall-clock second,
// how resident memory and the live objects behave over an hour of play, and how many of 20 seeded
// ten-minute runs the autopilot survives with no power-up items owned.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "autopilot/HeadlessRun.h"
#include "autopilot/TrackReader.h"
#include "content/SceneCatalog.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "motion/PlayerMotor.h"
#include "platform/Services.h"
#include "run/GameManager.h"

namespace {

// A fresh engine with the game's scenes and a data folder of its own, removed afterwards.
class BenchGame {
  public:
    // The process id and the index together name the folder, so benches running side by side and
    // the games of successive seeds don't share data or cache.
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
        // The engine goes first because members are destroyed only after this body has run:
        // without the reset it would still be alive, and could still write, while its folder is
        // being deleted.
        core.reset();
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    engine::Engine& engine() { return *core; }

  private:
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> core;
};

// Reads the second field of Linux's statm, the resident pages, and turns it into megabytes: 25600
// pages of 4096 bytes give 100. When the file can't be opened the count stays 0 and so does the
// result.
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
    // A run of 600 game seconds that takes 1.5 wall-clock seconds gives 400, which meets the
    // target of 300.
    double speed = summary.gameSeconds / summary.wallSeconds;
    fmt::print(
        "speed: {:.0f} game seconds per wall-clock second at 60 frames per game second "
        "({:.0f} game s in {:.2f} wall s; frame cost {:.1f} us mean, {:.0f} us worst) target >= "
        "300: {}\n",
        speed, summary.gameSeconds, summary.wallSeconds, summary.meanFrameMicros,
        summary.worstFrameMicros, speed >= 300.0 ? "met" : "MISSED");
    // A missed target changes only the printed word, not the exit status; the other subcommands do
    // the same.
    return EXIT_SUCCESS;
}

int Memory(int minutes, std::uint32_t seed) {
    BenchGame game(0);
    HeadlessRunOptions options;
    options.seconds = minutes * 60.0;
    options.seed = seed;
    double firstMinute = 0.0, most = 0.0;
    // The minimum starts at the largest value and the maximum at 0, so the first sample replaces
    // both.
    std::size_t fewestObjects = SIZE_MAX, mostObjects = 0;
    int nextMinute = 1;
    options.afterFrame = [&](engine::Engine& core, double gameTime) {
        // Samples once for each minute mark, at the first frame whose game time reaches it: with
        // nextMinute at 3, frames before 180 s return here. Reading statm on every frame would add
        // its own cost to the run.
        if (gameTime < nextMinute * 60.0) return;
        double resident = ResidentMegabytes();
        std::size_t objects = core.objects().size();
        // The baseline is taken after a minute of play, so memory claimed while the game starts up
        // doesn't count as growth.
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
    // The peak includes the first sample, so after one minute mark growth can't be negative. 100
    // MB at first and 101.5 MB at most give 1.5, within the target of 2.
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

int Fairness(int first, int seeds, double seconds) {
    int survived = 0;
    for (int seed = first; seed < first + seeds; ++seed) {
        // Each seed gets a new engine and folder, destroyed at the end of its turn, and the seed
        // doubles as the folder's index.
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
    // At most one death in twenty runs.
    bool met = survived * 20 >= seeds * 19;
    // The target is compared in whole numbers, without division: 19 survivors of 20 give 380 >=
    // 380 and meet it, 18 give 360 and miss. With 10 seeds all must survive, since 9 give 180
    // against 190.
    fmt::print(
        "fairness: {} of {} seeded runs (seeds {} to {}) of {:.0f} game seconds without a death "
        "(target >= 19 of 20: {})\n",
        survived, seeds, first, first + seeds - 1, seconds, met ? "met" : "MISSED");
    return EXIT_SUCCESS;
}

// What the runner was doing, a frame at a time.
struct RunnerMoment {
    double time = 0.0;
    glm::vec3 position{0.0f};
    float speed = 0.0f;
    int lane = 1;
    bool grounded = true, jumping = false, rolling = false;
};

// Fixed widths keep successive moments aligned in columns, so a change of position or speed stands
// out when the history is printed.
std::string Describe(const RunnerMoment& m) {
    return fmt::format("t {:7.2f} at ({:5.2f} {:4.2f} {:8.2f}) speed {:4.1f} lane {} {}{}{}",
                       m.time, m.position.x, m.position.y, m.position.z, m.speed, m.lane,
                       m.grounded ? "grounded" : "in the air", m.jumping ? " jumping" : "",
                       m.rolling ? " rolling" : "");
}

// Every kind other than the three named here is printed as a monkey, so a kind added to ThreatKind
// needs a case of its own.
const char* KindName(ThreatKind kind) {
    switch (kind) {
        case ThreatKind::Jumpable:
            return "jumpable";
        case ThreatKind::Rollable:
            return "rollable";
        case ThreatKind::Solid:
            return "solid";
        default:
            return "monkey";
    }
}

// One seed's run, with every hit told: what the runner did in the half second before and what
// stood on the track around it.
int Hits(double seconds, std::uint32_t seed) {
    BenchGame game(0);
    HeadlessRunOptions options;
    options.seconds = seconds;
    options.seed = seed;
    options.profile = [](PlayerData&) {};
    std::deque<RunnerMoment> history;
    TrackReader reader;
    // These two hold the previous frame's state. A hit or a death is told only in the frame where
    // it first shows, not in each frame while the count or the flag stays set.
    int hitsSeen = 0;
    bool wasDead = false;
    // The callback works on the locals above by reference, so they have to outlive the
    // PlayHeadless call below.
    options.afterFrame = [&](engine::Engine& core, double time) {
        GameManager* run = GameManager::instance.get();
        engine::GameObject* runner = engine::GameObject::FindWithTag("Player");
        if (!run || !runner) return;
        auto* motor = runner->GetComponent<PlayerMotor>();
        // The values are matched to RunnerMoment's fields by position alone. The last three are
        // all bool, so swapping them would compile and print the wrong state.
        RunnerMoment now{time,
                         runner->transform().position(),
                         motor->getPlayerSpeed(),
                         motor->getDesiredLane(),
                         motor->isGrounded(),
                         motor->getIsJumping(),
                         motor->getIsRolling()};
        history.push_back(now);
        // Forty moments are about two thirds of a second at 60 frames per game second; the oldest
        // one drops out.
        if (history.size() > 40) history.pop_front();
        const std::vector<Threat>& threats = reader.Read(core);
        bool hit = run->playerHitCount > hitsSeen;
        // Updated before the early return, and also when the count falls: after a reset from 5 to
        // 0, the next hit, at 1, is still noticed.
        hitsSeen = run->playerHitCount;
        bool died = GameManager::playerHasDied && !wasDead;
        wasDead = GameManager::playerHasDied;
        if (!hit && !died) return;
        // A frame with both a hit and a death is told once, as a death.
        fmt::print("{} at {}\n", died ? "DEATH" : "hit", Describe(now));
        // Prints every fifth moment, oldest first: a full history gives indices 0, 5 and so on to
        // 35. The current moment, at index 39, is already in the heading.
        for (std::size_t i = 0; i < history.size(); i += 5)
            fmt::print("   {}\n", Describe(history[i]));
        for (const Threat& threat : threats) {
            // Keeps whatever overlaps the stretch from 4 units behind the runner to 40 ahead. With
            // the runner at z 100, a box from 90 to 97 is shown because its far end passes 96, and
            // one from 141 to 145 is left out.
            if (threat.box.max.z < now.position.z - 4.0f ||
                threat.box.min.z > now.position.z + 40.0f)
                continue;
            fmt::print(
                "   {:8} x {:5.2f}..{:5.2f} y {:4.2f}..{:4.2f} z {:8.2f}..{:8.2f} moving {:5.1f}\n",
                KindName(threat.kind), threat.box.min.x, threat.box.max.x, threat.box.min.y,
                threat.box.max.y, threat.box.min.z, threat.box.max.z, threat.speedZ);
        }
        for (engine::Collider* volume : core.physics().colliders()) {
            engine::Bounds box = volume->bounds();
            // The test uses the box's far end against the rear limit and its near end against the
            // front one, so a long volume around the runner is kept even when both its ends lie
            // outside the 2 units.
            if (!volume->isTrigger || box.max.z < now.position.z - 2.0f ||
                box.min.z > now.position.z + 2.0f)
                continue;
            // The parent's name helps tell apart volumes that share a name; an object without a
            // parent gets empty brackets.
            const engine::GameObject& object = volume->gameObject();
            fmt::print(
                "   volume {} ({}) x {:5.2f}..{:5.2f} y {:4.2f}..{:4.2f} z {:8.2f}..{:8.2f}\n",
                object.name(),
                object.transform().parent() ? object.transform().parent()->gameObject().name() : "",
                box.min.x, box.max.x, box.min.y, box.max.y, box.min.z, box.max.z);
        }
    };
    RunSummary summary = PlayHeadless(game.engine(), options);
    fmt::print("seed {}: {} hits, {} deaths\n", seed, summary.hits, summary.deaths);
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Headless autoplay benchmarks"};
    // Exactly one subcommand must be given, which is why the options below can share variables:
    // speed, fairness and hits all write to seconds.
    cli.require_subcommand(1);
    double seconds = 600.0;
    std::uint32_t seed = 3;
    // Fairness counts its seeds up from first and doesn't use seed: the defaults play seeds 1 to
    // 20.
    int minutes = 60, seeds = 20, first = 1;
    auto* speed = cli.add_subcommand("speed", "Game seconds played per wall-clock second");
    speed->add_option("--seconds", seconds, "Game seconds to play");
    speed->add_option("--seed", seed, "Seed of the run");
    auto* memory = cli.add_subcommand("memory", "Resident memory and live objects over a long run");
    memory->add_option("--minutes", minutes, "Game minutes to play");
    memory->add_option("--seed", seed, "Seed of the run");
    auto* fairness = cli.add_subcommand("fairness", "Seeded ten-minute runs survived");
    fairness->add_option("--seeds", seeds, "Number of seeds");
    fairness->add_option("--first", first, "The first seed (the others follow it)");
    fairness->add_option("--seconds", seconds, "Game seconds of each run");
    auto* hits = cli.add_subcommand("hits", "One seeded run, every hit told with its surroundings");
    hits->add_option("--seconds", seconds, "Game seconds to play");
    hits->add_option("--seed", seed, "Seed of the run");
    // On a parse error or a request for help this macro returns from main with CLI11's exit code.
    CLI11_PARSE(cli, argc, argv);
    if (*hits) return Hits(seconds, seed);
    if (*speed) return Speed(seconds, seed);
    if (*memory) return Memory(minutes, seed);
    // Only fairness is left here, since the parser has already insisted on one subcommand.
    return Fairness(first, seeds, seconds);
}
