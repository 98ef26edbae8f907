// The engine core's own workloads, each against an empty frame of the same kind: per-frame hooks,
// waiting tasks and a physics step with triggers, at the game's sizes and at ten times them.
#include <benchmark/benchmark.h>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/SceneHarness.h"

namespace {

// Frames that run in the measured loop before it starts, as the Godot side-by-side warms up.
constexpr int WARM_UP_FRAMES = 500;
// Physics frames measured per repetition: the runner stays among the coins all along.
constexpr int PHYSICS_FRAMES = 5000;

class Idle : public engine::Component {
  public:
    void Update() override {}
};

// A component with no per-frame hook at all (a collider, a mesh, a settings holder).
class Still : public engine::Component {};

class Waiter : public engine::Component {
  public:
    engine::Task WaitLong() { co_await engine::WaitForSeconds{1e9}; }
};

// The runner: moves forward and down each step and counts the coins it enters.
class Forward : public engine::Component {
  public:
    void Awake() override { controller = GetComponent<engine::CharacterController>(); }
    void FixedUpdate() override { controller->Move(glm::vec3(0, -0.1f, 0.5f)); }
    void OnTriggerEnter(engine::Collider&) override { ++entries; }
    engine::CharacterController* controller = nullptr;
    int entries = 0;
};

void RunFrames(benchmark::State& state, engine::SceneHarness& h, double seconds) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) h.engine().Frame(seconds);
    for (auto _ : state) h.engine().Frame(seconds);
}

// The baselines: frames of an engine with nothing in it.
void EmptyFrameScale0(benchmark::State& state) {
    engine::SceneHarness h;
    h.engine().time().setTimeScale(0.0f);
    RunFrames(state, h, 1.0 / 60.0);
}
BENCHMARK(EmptyFrameScale0)->Unit(benchmark::kMicrosecond);

void EmptyFrame1ms(benchmark::State& state) {
    engine::SceneHarness h;
    RunFrames(state, h, 1.0 / 1000.0);
}
BENCHMARK(EmptyFrame1ms)->Unit(benchmark::kMicrosecond);

void EmptyPhysicsFrame(benchmark::State& state) {
    engine::SceneHarness h;
    RunFrames(state, h, 0.02);
}
BENCHMARK(EmptyPhysicsFrame)->Unit(benchmark::kMicrosecond);

// Frame cost of N components whose per-frame hook does nothing.
void FrameWithIdleComponents(benchmark::State& state) {
    engine::SceneHarness h;
    h.Build([&](engine::Engine& e) {
        for (int i = 0; i < state.range(0); ++i) e.CreateObject("Idle").AddComponent<Idle>();
    });
    // No physics step in the measured frames: that is the physics benchmark's subject.
    h.engine().time().setTimeScale(0.0f);
    RunFrames(state, h, 1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithIdleComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Frame cost of N components that have no per-frame hook: the same as an empty frame.
void FrameWithHooklessComponents(benchmark::State& state) {
    engine::SceneHarness h;
    h.Build([&](engine::Engine& e) {
        for (int i = 0; i < state.range(0); ++i) e.CreateObject("Still").AddComponent<Still>();
    });
    h.engine().time().setTimeScale(0.0f);
    RunFrames(state, h, 1.0 / 60.0);
}
BENCHMARK(FrameWithHooklessComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Frame cost of N tasks waiting on scaled time.
void FrameWithWaitingTasks(benchmark::State& state) {
    engine::SceneHarness h;
    auto& waiter = h.engine().CreateObject("Waiter").AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) waiter.StartCoroutine(waiter.WaitLong());
    RunFrames(state, h, 1.0 / 1000.0);
}
BENCHMARK(FrameWithWaitingTasks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A ground box 10 x 1 x 100000 (top at y = 0), N trigger boxes of 0.5 at ((i % 3 - 1) * 1.6, 1, 2i)
// and a character controller that moves (0, -0.1, 0.5) each step; each frame of 0.02 s is one step.
Forward& BuildTrack(engine::Engine& e, int coins) {
    auto& ground = e.CreateObject("Ground").AddComponent<engine::BoxCollider>();
    ground.size = {10, 1, 100000};
    ground.transform().setPosition({0, -0.5f, 0});
    for (int i = 0; i < coins; ++i) {
        auto& coin = e.CreateObject("Coin").AddComponent<engine::BoxCollider>();
        coin.isTrigger = true;
        coin.size = {0.5f, 0.5f, 0.5f};
        coin.transform().setPosition({(i % 3 - 1) * 1.6f, 1.0f, 2.0f * i});
    }
    auto& runner = e.CreateObject("Runner");
    runner.AddComponent<engine::CharacterController>();
    return runner.AddComponent<Forward>();
}

void PhysicsStepWithTriggers(benchmark::State& state) {
    engine::SceneHarness h;
    Forward* runner = nullptr;
    h.Build([&](engine::Engine& e) { runner = &BuildTrack(e, static_cast<int>(state.range(0))); });
    RunFrames(state, h, 0.02);
    // The runner stays on the ground and enters every coin of its lane: one every 12 steps.
    state.counters["entries"] = runner->entries;
    state.counters["grounded"] = runner->controller->isGrounded();
}
BENCHMARK(PhysicsStepWithTriggers)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(PHYSICS_FRAMES)
    ->Unit(benchmark::kMicrosecond);

// The same step with the ground and the runner only: the runner's own cost.
void PhysicsStepRunnerOnly(benchmark::State& state) {
    engine::SceneHarness h;
    h.Build([](engine::Engine& e) { BuildTrack(e, 0); });
    RunFrames(state, h, 0.02);
}
BENCHMARK(PhysicsStepRunnerOnly)->Iterations(PHYSICS_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
