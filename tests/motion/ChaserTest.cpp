/*
 * Tests the chaser that runs behind the player and the witch that waits ahead. Most tests step a
 * MotionFixture through game time and compare the positions, animator flags and class-wide run
 * flags that the motors leave behind. Times are picked just before and just after a limit, so an
 * attack that ends early or late is noticed. The test of a run opening with a flight builds its
 * own scene, because its flag must be set before the chaser starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "foundation/Constants.h"
#include "motion/MotionFixture.h"
#include "motion/WitchChaserMotor.h"

namespace {

using motiontest::MotionFixture;

float Z(engine::GameObject& object) {
    return object.transform().position().z;
}

TEST(ChaserTest, StartsFourUnitsBackAndRunsOneUnitPerSecondSlower) {
    MotionFixture run;
    run.harness().Step();
    // The fixture places the chaser at z = 0, so the four units come from its motor. The wide
    // tolerance allows for the movement of the first frame.
    EXPECT_NEAR(Z(run.chaserObject()), -4.0f, 0.5f);
    run.Step(2.0);
    EXPECT_NEAR(run.chaserMotor().getZuruzareSpeed(), run.motor().getPlayerSpeed() - 1.0f, 0.01f);
    // Only the growth of the gap is measured, so the starting distance does not matter: one unit
    // per second slower over 3 s adds 3 units.
    float gap = Z(run.runner()) - Z(run.chaserObject());
    run.Step(3.0);
    EXPECT_NEAR(Z(run.runner()) - Z(run.chaserObject()) - gap, 3.0f, 0.1f)
        << "falls back one unit per second";
}

TEST(ChaserTest, DuringAnAttackTheChaserHoldsItsDistanceBehindTheRunner) {
    MotionFixture run;
    run.Step(3.0);
    run.chaserMotor().attackPlayer(13.0f);
    // The attack's animation is chosen by the motor, so the test asks which flag was raised and
    // follows that one.
    const std::string flag =
        run.chaserMotor().getAttackNames()[run.chaserMotor().getCurrentPlayingAttackAnim()];
    auto& anim = *run.chaserObject().GetComponent<engine::Animator>();
    EXPECT_TRUE(anim.GetBool(flag));
    // At 60 frames per second 95 frames last about 1.58 s, just inside the 1.7 s attack; the 0.2 s
    // after the loop takes it to about 1.78 s, past the end.
    for (int frame = 0; frame < 95; ++frame) {
        run.harness().Step();
        ASSERT_NEAR(Z(run.chaserObject()), Z(run.runner()) - ZuruzareChaserMotor::ATTACK_DISTANCE,
                    1e-3f)
            << "frame " << frame;
    }
    run.Step(0.2);
    EXPECT_FALSE(run.chaserMotor().getIsAttackingPlayer());
    EXPECT_FALSE(anim.GetBool(flag));
    float afterwards = Z(run.runner()) - Z(run.chaserObject());
    run.Step(1.0);
    EXPECT_GT(Z(run.runner()) - Z(run.chaserObject()), afterwards) << "falls back again";
}

TEST(ChaserTest, AHitDuringAnAttackLogsAndSoundsButNeitherRestartsNorExtendsIt) {
    MotionFixture run;
    run.chaserMotor().attackPlayer(0.0f);
    run.Step(1.0);
    // Clearing the log makes sure that the two messages checked below come from the second hit.
    run.engine().log().Clear();
    run.chaserMotor().attackPlayer(0.0f);
    EXPECT_TRUE(run.harness().Logged("Attack the player"));
    EXPECT_TRUE(run.harness().Logged("Played sound")) << "logged even with sound effects off";
    // 1.0 + 0.75 = 1.75 s since the first hit but only 0.75 s since the second, so an attack that
    // had been restarted would still be running.
    run.Step(0.75);
    EXPECT_FALSE(run.chaserMotor().getIsAttackingPlayer()) << "ends 1.7 s after the first hit";
}

TEST(ChaserTest, OnlyTheLastLaneRequestOfAFrameCountsAndTheEdgesHold) {
    MotionFixture run;
    run.harness().Step();
    // From the middle lane 1, only the last request gives lane 2. Obeying the first would give 0,
    // and obeying both would end in 1 again.
    run.chaserMotor().SetChaserXPosition(1.6f, "left");
    run.chaserMotor().SetChaserXPosition(1.6f, "right");
    run.harness().Step();
    EXPECT_EQ(run.chaserMotor().getDesiredLane(), 2);
    EXPECT_EQ(run.chaserMotor().getMoveDirection(), "neither");
    // Each request gets its own frame, so all three count: lane 2 goes to 1, then 0, and the third
    // is held at the edge.
    for (const char* towards : {"left", "left", "left"}) {
        run.chaserMotor().SetChaserXPosition(1.6f, towards);
        run.harness().Step();
    }
    EXPECT_EQ(run.chaserMotor().getDesiredLane(), 0);
    EXPECT_FLOAT_EQ(run.chaserObject().transform().position().x, -1.6f)
        << "jumps to the lane centre";
}

TEST(ChaserTest, ARunThatOpensWithAFlightStartsTheChaserAtTen) {
    // MotionFixture resets the run flags as it is built and starts its own chaser, so the scene is
    // made by hand here and the flag is set after the reset.
    motiontest::ResetRunFlags();
    GameManager::phoenixFeatherActive = true;
    engine::SceneHarness harness;
    ZuruzareChaserMotor* chaser = nullptr;
    harness.Build([&](engine::Engine& core) {
        engine::GameObject& runner = core.CreateObject("Runner");
        runner.setTag("Player");
        runner.AddComponent<PlayerMotor>();
        chaser = &core.CreateObject("Zuruzare").AddComponent<ZuruzareChaserMotor>();
    });
    GameManager::Instance();  // the chaser reads the flight from the run controller
    chaser->Start();
    EXPECT_FLOAT_EQ(chaser->getZuruzareSpeed(), 10.0f);
    // The flag belongs to the class and outlives the harness, so it is cleared for the next test.
    motiontest::ResetRunFlags();
}

// Describes a witch with a trigger box 3 units tall. Her titles are filled in by the build
// function itself, because her attack flag must already be up when Instantiate returns.
engine::TemplateRef WitchTemplate() {
    return std::make_shared<engine::Template>(
        engine::Template{"Witch", [](engine::GameObject& witch) {
                             auto& box = witch.AddComponent<engine::BoxCollider>();
                             box.isTrigger = true;
                             box.size = glm::vec3(1.0f, 3.0f, 1.0f);
                             witch.AddComponent<engine::Animator>();
                             witch.AddComponent<WitchChaserMotor>().witchAnimTitles = {
                                 "ShootArrow", "Cackle", "CallLightning"};
                         }});
}

TEST(WitchTest, SheChoosesHerAttackWhileBeingCreatedAndRaisesItsFlagForTwoSeconds) {
    MotionFixture run;
    run.harness().Step();
    // One counter for each of the template's three titles; the index checks in the loop keep the
    // access within range.
    std::vector<int> seen(3, 0);
    for (int witchNumber = 0; witchNumber < 30; ++witchNumber) {
        // At z = 500 she is far ahead of the runner, so no contact disturbs the test. The index
        // and flag are read without stepping a frame, which shows that the choice is made during
        // creation.
        engine::GameObject& witch =
            run.engine().Instantiate(*WitchTemplate(), {0, 0, 500}, glm::quat(1, 0, 0, 0));
        auto& motor = *witch.GetComponent<WitchChaserMotor>();
        int index = motor.getWitchAttackIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++seen[static_cast<std::size_t>(index)];
        EXPECT_TRUE(witch.GetComponent<engine::Animator>()->GetBool(
            motor.witchAnimTitles[static_cast<std::size_t>(index)]));
        // Timing one witch is enough: her flag is still up at 1.9 s and down at 2.1 s. The others
        // serve only to collect choices.
        if (witchNumber == 0) {
            run.Step(1.9);
            EXPECT_TRUE(witch.GetComponent<engine::Animator>()->GetBool(
                motor.witchAnimTitles[static_cast<std::size_t>(index)]));
            run.Step(0.2);
            EXPECT_FALSE(witch.GetComponent<engine::Animator>()->GetBool(
                motor.witchAnimTitles[static_cast<std::size_t>(index)]));
        }
        run.engine().Destroy(witch);
    }
    // With even, independent draws, the chance that 30 witches leave out one of the three attacks
    // is about 1 in 60,000.
    for (int count : seen) EXPECT_GT(count, 0) << "each of the three attacks is drawn";
}

TEST(WitchTest, TouchingHerKillsARunnerWhoIsNotImmune) {
    for (bool immune : {true, false}) {
        // A new fixture for each case clears playerHasDied, so neither outcome can come from the
        // other pass.
        MotionFixture run;
        run.run().runnerIsImmune = immune;
        run.harness().Step();
        run.engine().Instantiate(*WitchTemplate(), {0, 0, 8}, glm::quat(1, 0, 0, 0));
        run.Step(1.0);
        EXPECT_EQ(GameManager::playerHasDied, !immune);
        EXPECT_EQ(run.harness().Logged("runner has died"), !immune);
    }
}

}  // namespace
