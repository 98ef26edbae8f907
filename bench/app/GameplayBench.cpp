#include <benchmark/benchmark.h>

#include "AutopilotRun.h"
#include "autopilot/Autopilot.h"
#include "content/SceneCatalog.h"
#include "engine/SceneHarness.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The processor time of one frame of a run, without its drawing: the gameplay scene with the
// autopilot playing (lanes, jumps, rolls, coconuts, revives), after ten seconds of warming up.
void GameplayFrame(benchmark::State& state) {
    engine::SceneHarness harness;
    engine::Engine& core = harness.engine();
    Autopilot pilot(core);
    if (!StartAutopilotRun(core, pilot)) {
        state.SkipWithError("no gameplay scene");
        return;
    }
    for (int i = 0; i < 600; ++i) core.Frame(FRAME);
    for (auto _ : state) core.Frame(FRAME);
    state.counters["game_seconds"] = core.time().time();
    core.input().SetSource(nullptr);
}
BENCHMARK(GameplayFrame)->Unit(benchmark::kMicrosecond);

// Opening the gameplay scene from another one: the run's objects, its first tiles and its HUD.
void OpenGameplayScene(benchmark::State& state) {
    engine::SceneHarness harness;
    engine::Engine& core = harness.engine();
    platform::Services::Install(core, platform::Services::InMemory());
    RegisterScenes(core);
    for (auto _ : state) {
        core.LoadSceneNow(SceneNames::GAMEPLAY_SCENE);
        core.Frame(FRAME);
        state.PauseTiming();
        core.LoadSceneNow(SceneNames::SPLASH_SCENE);
        core.Frame(FRAME);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
