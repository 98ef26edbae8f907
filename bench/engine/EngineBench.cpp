#include <benchmark/benchmark.h>

#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/SceneHarness.h"

namespace {

class Idle : public engine::Component {
public:
    void Update() override {}
};

class Waiter : public engine::Component {
public:
    engine::Task WaitLong() { co_await engine::WaitForSeconds{1e9}; }
};

class Forward : public engine::Component {
public:
    void FixedUpdate() override {
        auto* controller = GetComponent<engine::CharacterController>();
        controller->Move(glm::vec3(0, -0.1f, 0.5f));
    }
};

// Frame cost of 10,000 components whose per-frame hook does nothing.
void FrameWithIdleComponents(benchmark::State& state) {
    engine::SceneHarness h;
    h.Build([](engine::Engine& e) {
        for (int i = 0; i < 10000; ++i) e.CreateObject("Idle").AddComponent<Idle>();
    });
    h.Step();
    // No physics step in the measured frames: that is the other benchmark's subject.
    h.engine().time().setTimeScale(0.0f);
    for (auto _ : state) h.engine().Frame(1.0 / 60.0);
}
BENCHMARK(FrameWithIdleComponents)->Unit(benchmark::kMillisecond);

// Frame cost of 10,000 tasks waiting on scaled time.
void FrameWithWaitingTasks(benchmark::State& state) {
    engine::SceneHarness h;
    auto& waiter = h.engine().CreateObject("Waiter").AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) waiter.StartCoroutine(waiter.WaitLong());
    h.Step();
    for (auto _ : state) h.engine().Frame(1.0 / 1000.0);
}
BENCHMARK(FrameWithWaitingTasks)->Unit(benchmark::kMillisecond);

// One physics step with 2,000 trigger volumes and one moving character controller on a ground.
void PhysicsStepWithTriggers(benchmark::State& state) {
    engine::SceneHarness h;
    h.Build([](engine::Engine& e) {
        auto& ground = e.CreateObject("Ground").AddComponent<engine::BoxCollider>();
        ground.size = {10, 1, 100000};
        ground.transform().setPosition({0, -0.5f, 0});
        for (int i = 0; i < 2000; ++i) {
            auto& coin = e.CreateObject("Coin").AddComponent<engine::BoxCollider>();
            coin.isTrigger = true;
            coin.size = {0.5f, 0.5f, 0.5f};
            coin.transform().setPosition({(i % 3 - 1) * 1.6f, 1.0f, 2.0f * i});
        }
        auto& runner = e.CreateObject("Runner");
        runner.AddComponent<engine::CharacterController>();
        runner.AddComponent<Forward>();
    });
    h.Step();
    // Each frame of 0.02 s runs exactly one step: the runner's move, then the trigger search.
    for (auto _ : state) h.engine().Frame(0.02);
}
BENCHMARK(PhysicsStepWithTriggers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
