#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "AutopilotRun.h"
#include "content/art/AppPictures.h"
#include "engine/SceneHarness.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int WARM_UP_FRAMES = 600;
constexpr int MEASURED_FRAMES = 1200;

// What drawing one frame of a run costs, the same frames every time: the gameplay scene with the
// autopilot playing at a fixed step, drawn into a hidden 540x960 window and finished (glFinish)
// each frame, so the time counts the driver's rasteriser threads as well (process CPU time; with
// Mesa's llvmpipe that is most of it). The counters say what each frame drew.
void GameplayDrawn(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    engine::SceneHarness harness;
    engine::Engine& core = harness.engine();
    engine::sdl::SdlWindow window;
    engine::sdl::WindowOptions options;
    options.hidden = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.vsync = false;
    std::string error;
    engine::sdl::GlRenderer renderer;
    if (!window.Open(options, error) || !renderer.Initialise(engine::sdl::GlDialect::Desktop33,
                                                             DLD_SOURCE_ASSETS "/fonts", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.ui().setPictures(art::AppPictures::Find);
    core.application().setScreenSize(WIDTH, HEIGHT);
    Autopilot pilot(core);
    if (!StartAutopilotRun(core, pilot)) {
        state.SkipWithError("no gameplay scene");
        return;
    }
    core.SetRenderer([&] { renderer.Draw(core, WIDTH, HEIGHT); });
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        core.Frame(FRAME);
        glFinish();
    }
    double drawCalls = 0.0, triangles = 0.0;
    for (auto _ : state) {
        core.Frame(FRAME);
        glFinish();
        drawCalls += renderer.world().stats().drawCalls;
        triangles += static_cast<double>(renderer.world().stats().triangles);
    }
    core.SetRenderer(nullptr);
    core.input().SetSource(nullptr);
    state.counters["draw_calls"] =
        benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GameplayDrawn)
    ->Iterations(MEASURED_FRAMES)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
