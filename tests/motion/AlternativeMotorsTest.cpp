/*
 * Checks the lane handling of three runner motors: Runner1PlayerMotor and Runner3PlayerMotor on a
 * rigid body, and PlayerController on a character controller. The tests build a runner with the
 * components around its motor, move it by direct calls or simulated input, and read lane, position
 * or velocity afterwards. Runner1PlayerMotor numbers its lanes 1 to 3 and starts in 2, while
 * PlayerController reaches 2 after one step to the right.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Rigidbody.h"
#include "engine/SceneHarness.h"
#include "motion/PlayerController.h"
#include "motion/Runner1PlayerMotor.h"
#include "motion/Runner3PlayerMotor.h"

namespace {

template <class Motor>
Motor& AddRigidRunner(engine::SceneHarness& harness) {
    Motor* motor = nullptr;
    harness.Build([&](engine::Engine& core) {
        engine::GameObject& runner = core.CreateObject("Runner");
        runner.AddComponent<engine::CapsuleCollider>();
        // There is no floor in the scene, so with gravity on the runner would fall.
        runner.AddComponent<engine::Rigidbody>().useGravity = false;
        runner.AddComponent<engine::Animator>();
        motor = &runner.AddComponent<Motor>();
    });
    harness.Step();
    return *motor;
}

TEST(Runner1PlayerMotorTest, LaneChangesStopAtTheEdgesAndWaitForTheLock) {
    engine::SceneHarness harness;
    auto& motor = AddRigidRunner<Runner1PlayerMotor>(harness);
    float startX = motor.transform().position().x;
    motor.MoveRight();
    EXPECT_EQ(motor.getCurrentLane(), 3);
    EXPECT_FLOAT_EQ(motor.transform().position().x, startX + 1.7f) << "jumps the lane at once";
    // Half a second is longer than the 0.4 s lock, so the next MoveRight is turned down by the
    // edge and not by the lock.
    harness.StepSeconds(0.5);
    motor.MoveRight();
    EXPECT_EQ(motor.getCurrentLane(), 3) << "no lane beyond the right one";
    motor.MoveLeft();
    motor.MoveLeft();
    EXPECT_EQ(motor.getCurrentLane(), 2) << "the second change within 0.4 s is ignored";
    // Each wait of 0.45 s outlasts the lock. The first MoveLeft then goes from lane 2 to 1, and
    // the second meets the edge.
    harness.StepSeconds(0.45);
    motor.MoveLeft();
    harness.StepSeconds(0.45);
    motor.MoveLeft();
    EXPECT_EQ(motor.getCurrentLane(), 1) << "no lane beyond the left one";
}

TEST(Runner1PlayerMotorTest, ASwipeUpLogsJumpButTheKeysOverwriteTheRequest) {
    engine::SceneHarness harness;
    auto& motor = AddRigidRunner<Runner1PlayerMotor>(harness);
    // The swipe rises by 200 in y. The log line shows that it was recognised, and the zero
    // velocity that no jump followed.
    harness.input().Swipe({500, 500}, {500, 700}, 2);
    harness.Step(4);
    EXPECT_TRUE(harness.Logged("Jump"));
    EXPECT_FLOAT_EQ(motor.GetComponent<engine::Rigidbody>()->velocity.y, 0.0f) << "no impulse";
}

TEST(Runner3PlayerMotorTest, SlidesSidewaysForTheLockTimeLikeTheSecondMotor) {
    engine::SceneHarness harness;
    auto& motor = AddRigidRunner<Runner3PlayerMotor>(harness);
    motor.MoveLeft();
    EXPECT_EQ(motor.getCurrentLane(), 1);
    // The lane number changes at once, while the sideways movement goes on at -4 until the lock
    // ends and is 0 after 0.45 s.
    EXPECT_FLOAT_EQ(motor.getHorizontalVel(), -4.0f);
    harness.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(motor.getHorizontalVel(), 0.0f);
}

TEST(PlayerControllerTest, LongFramesSnapToTheLaneAndShortOnesEase) {
    for (double frameTime : {1.0 / 60.0, 1.0 / 160.0}) {
        engine::HarnessOptions options;
        options.frameTime = frameTime;
        engine::SceneHarness harness(options);
        PlayerController* motor = nullptr;
        harness.Build([&](engine::Engine& core) {
            engine::GameObject& runner = core.CreateObject("Runner");
            runner.AddComponent<engine::CharacterController>();
            motor = &runner.AddComponent<PlayerController>();
        });
        harness.Step();
        harness.input().PressKey(engine::Key::RightArrow);
        harness.Step();
        EXPECT_EQ(motor->getDesiredLane(), 2);
        float x = motor->transform().position().x;
        // At 1/60 s the runner arrives at 1.8 within the frame. At 1/160 s, half of the 1/80 s
        // limit, it covers half the distance and stands at 0.9.
        float expected = frameTime >= 1.0 / 80.0 ? 1.8f : 1.8f * 0.5f;
        EXPECT_NEAR(x, expected, 1e-4f);
    }
}

}  // namespace
