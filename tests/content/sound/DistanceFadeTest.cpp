/*
 * Places a runner at several distances from a sounding object and compares the source's volume
 * after one frame each. The runner is recognised by its tag.
 */
#include <gtest/gtest.h>

#include "content/sound/DistanceFade.h"
#include "engine/AudioSource.h"
#include "engine/SceneHarness.h"

namespace {

TEST(DistanceFade, AHazardsSoundGrowsAsTheRunnerComesNear) {
    engine::SceneHarness harness;
    engine::AudioSource* source = nullptr;
    engine::GameObject* runner = nullptr;
    harness.Build([&](engine::Engine& engine) {
        engine::GameObject& pot = engine.CreateObject("Pot");
        source = &pot.AddComponent<engine::AudioSource>();
        auto& fade = pot.AddComponent<sound::DistanceFade>();
        fade.loudest = 0.8f;
        fade.silentBeyond = 40.0f;
        runner = &engine.CreateObject("Runner");
        runner->setTag("Player");
    });
    EXPECT_EQ(source->volume(), 0.0f) << "silent from its creation, before any frame";
    struct Case {
        float distance;
        float volume;
    };
    // The expected volumes follow 0.8 * (1 - d / 40) squared, and zero from 40 on: at 20 that is
    // 0.8 * 0.25 = 0.2, where a straight line would give 0.4.
    for (Case c : {Case{100.0f, 0.0f}, Case{40.0f, 0.0f}, Case{20.0f, 0.2f}, Case{0.0f, 0.8f}}) {
        SCOPED_TRACE(c.distance);
        runner->transform().setPosition({0.0f, 0.0f, -c.distance});
        harness.Step();
        EXPECT_NEAR(source->volume(), c.volume, 1e-4f);
    }
}

}  // namespace
