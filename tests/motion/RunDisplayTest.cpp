/*
 * Checks the motions that are only for show: pickups that turn and rise, power-ups that spin and
 * bob, and the runner's idle gestures. They need no run, so each test uses a bare SceneHarness and
 * reads transforms or animator flags after stepping frames. Some motions go by frames and others
 * by seconds, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/SceneHarness.h"
#include "foundation/Constants.h"
#include "motion/PickupEffects.h"
#include "motion/PowerUpEffects.h"
#include "motion/RunnerGestures.h"

namespace {

// Adds the component after the position is set, so a start position it takes from its transform is
// the given one. The object gets no tag; a test that needs one sets it later.
template <class T>
T& AddObject(engine::SceneHarness& harness, const char* name, glm::vec3 at) {
    T* added = nullptr;
    harness.Build([&](engine::Engine& core) {
        engine::GameObject& object = core.CreateObject(name);
        object.transform().setPosition(at);
        added = &object.AddComponent<T>();
    });
    return *added;
}

}  // namespace

TEST(PickupEffects, TurnsADegreeAFrameUntilTouchedThenRisesInstead) {
    engine::SceneHarness harness;
    auto& coin = AddObject<PickupEffects>(harness, "Coin", {0.0f, 1.0f, 5.0f});
    harness.Step(10);
    EXPECT_NEAR(coin.transform().eulerAngles().z, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(coin.transform().position().y, 1.0f);

    // Both visitors are character controllers at the same spot and still untagged, so the tag
    // given to one of them later is what tells them apart.
    auto& runner = AddObject<engine::CharacterController>(harness, "Runner", {0.0f, 0.0f, 0.0f});
    auto& stranger =
        AddObject<engine::CharacterController>(harness, "Stranger", {0.0f, 0.0f, 0.0f});
    coin.OnTriggerEnter(stranger);
    EXPECT_FALSE(coin.goUp);
    runner.gameObject().setTag(std::string(Constants::PlayerTag));
    coin.OnTriggerEnter(runner);
    EXPECT_TRUE(coin.goUp);
    float turned = coin.transform().eulerAngles().z;
    glm::vec3 start = coin.transform().position();
    glm::vec3 up = coin.transform().up();
    // Five frames of 0.2 make one whole unit, so the distance risen equals the coin's up vector
    // itself and can be compared with it directly.
    harness.Step(5);
    glm::vec3 risen = coin.transform().position() - start;
    EXPECT_NEAR(risen.x, up.x, 1e-4f) << "0.2 per frame along its own (turned) up";
    EXPECT_NEAR(risen.y, up.y, 1e-4f);
    EXPECT_FLOAT_EQ(coin.transform().eulerAngles().z, turned);
}

TEST(PowerUpEffects, SpinsAndBobsPointThreeAroundItsStart) {
    engine::SceneHarness harness;
    auto& powerUp = AddObject<PowerUpEffects>(harness, "PowerUp", {1.6f, 2.0f, 30.0f});
    // Both start values lie beyond the reach of the motion, so the first frame replaces them.
    float lowest = 10.0f, highest = -10.0f;
    for (int frame = 0; frame < 120; ++frame) {
        harness.Step();
        glm::vec3 at = powerUp.transform().position();
        EXPECT_FLOAT_EQ(at.x, 1.6f);
        EXPECT_FLOAT_EQ(at.z, 30.0f);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    EXPECT_NEAR(highest, 2.3f, 0.01f);
    EXPECT_NEAR(lowest, 1.7f, 0.01f);
    // 100 degrees per second about the vertical axis: after 2 s it has turned 200 degrees.
    glm::vec3 facing = powerUp.transform().forward();
    // atan2 gives angles from -180 to 180 degrees, so 200 is written as 200 - 360 = -160. The
    // tolerance of 0.05 radians is nearly 3 degrees, somewhat more than one frame's turn.
    EXPECT_NEAR(std::atan2(facing.x, facing.z), glm::radians(200.0f - 360.0f), 0.05f);
}

TEST(RunnerGestures, RaisesOneRandomGestureEveryFourSecondsAndLowersTheLast) {
    engine::SceneHarness harness;
    RunnerGestures* gestures = nullptr;
    engine::Animator* anim = nullptr;
    harness.Build([&](engine::Engine& core) {
        engine::GameObject& model = core.CreateObject("RunnerModel");
        anim = &model.AddComponent<engine::Animator>();
        gestures = &model.AddComponent<RunnerGestures>();
    });
    harness.Step();
    std::set<std::string> seen;
    // Each round checks the current gesture and then steps one full period, so the next round
    // finds its successor.
    for (int round = 0; round < 12; ++round) {
        ASSERT_FALSE(gestures->currentGesture.empty());
        seen.insert(gestures->currentGesture);
        int raised = 0;
        for (const auto& [flag, on] : anim->allFlags()) raised += on ? 1 : 0;
        // Exactly one raised flag means that the gesture before it was lowered.
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(anim->GetBool(gestures->currentGesture));
        harness.StepSeconds(4.0);
    }
    // Draws are random and may repeat, so twelve rounds are asked for only four different
    // gestures.
    EXPECT_GT(seen.size(), 3u);
    for (const std::string& gesture : seen) {
        EXPECT_NE(
            std::find(RunnerGestures::animVars.begin(), RunnerGestures::animVars.end(), gesture),
            RunnerGestures::animVars.end());
    }
}
