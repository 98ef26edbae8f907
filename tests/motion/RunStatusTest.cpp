/*
 * Checks that motors and hazards reach the run controller through RunStatus and cope when there is
 * none. One test uses the fixture's controller and changes its fields; the other builds a bare
 * runner and expects a null status to mean free movement, no immunity and ignored hits.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/SceneHarness.h"
#include "foundation/Constants.h"
#include "motion/HazardContact.h"
#include "motion/MotionFixture.h"
#include "motion/RunStatus.h"

namespace {

// The frame is stepped at once, so the motor has handled the press when this returns.
void PressRight(engine::SceneHarness& harness) {
    harness.input().PressKey(engine::Key::RightArrow);
    harness.Step();
}

}  // namespace

TEST(RunStatus, TheMotorsAndHazardsReadTheRunControllerThroughIt) {
    motiontest::MotionFixture run;
    run.Step(0.2);
    ASSERT_EQ(RunStatus::Current(), &run.run());

    run.run().isPlayerMobile = false;
    PressRight(run.harness());
    // Lane 1 is the middle, where the runner starts, so the press had no effect.
    EXPECT_EQ(run.motor().getDesiredLane(), 1) << "the run holds the runner back";
    run.run().isPlayerMobile = true;
    PressRight(run.harness());
    EXPECT_EQ(run.motor().getDesiredLane(), 2);

    run.run().runnerIsImmune = true;
    EXPECT_TRUE(hazardcontact::RunnerIsImmune());
    run.run().runnerIsImmune = false;
    hazardcontact::ReportHit(Constants::EVIL_POT);
    // Either result proves delivery, whether the hit is counted or kills at once.
    EXPECT_TRUE(run.run().playerHitCount > 0 || GameManager::playerHasDied)
        << "the hit reached the run controller";
}

TEST(RunStatus, WithoutARunControllerNothingHoldsTheRunnerAndHitsGoNowhere) {
    motiontest::ResetRunFlags();
    engine::SceneHarness harness;
    PlayerMotor* motor = nullptr;
    harness.Build([&](engine::Engine& core) {
        engine::GameObject& runner = core.CreateObject("Runner");
        runner.setTag("Player");
        runner.AddComponent<engine::CharacterController>();
        runner.AddComponent<engine::Animator>();
        motor = &runner.AddComponent<PlayerMotor>();
    });
    harness.Step();
    // Without this check, the expectations below could pass by way of a controller.
    ASSERT_EQ(RunStatus::Current(), nullptr);
    PressRight(harness);
    EXPECT_EQ(motor->getDesiredLane(), 2);
    EXPECT_FALSE(hazardcontact::RunnerIsImmune());
    hazardcontact::ReportHit(Constants::EVIL_POT);
    EXPECT_EQ(RunStatus::Current(), nullptr) << "no stand-in controller is made";
}
