// Faults a player met in the real gameplay scene, played again there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/Button.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "motion/PlayerMotor.h"
#include "support/GameplaySceneTest.h"

namespace {

// Adds the profile and the shared gestures to the real-scene fixture, whose `harness` and `run`
// the tests use directly.
class GameplaySceneRun : public testsupport::GameplaySceneTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the profile instance is read straight after it.
        GameplaySceneTest::SetUp();
        profile = PlayerData::instance.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // `profile` without checking it.
        ASSERT_TRUE(profile);
    }
    // A monkey for the coconut to be thrown at, far ahead.
    void PlaceMonkey() {
        harness.Build([](engine::Engine& core) {
            core.CreateObject("Monkey").setTag(std::string(Constants::MonkeyTag));
        });
    }
    void DoubleTap() {
        harness.input().Tap({500.0f, 500.0f}, 2);
        harness.Step();
    }

    // Borrowed from PlayerData::instance and not freed here.
    PlayerData* profile = nullptr;
};

TEST_F(GameplaySceneRun, ADoubleTapThrowsACoconutOnlyWhileTheRunIsLive) {
    profile->setNoOfCoconut(3);
    // Pays for the way back from the dead case, whose undo clicks the save-me button that takes a
    // cowrie.
    profile->setNoOfCowrie(1);
    PlaceMonkey();
    struct Case {
        const char* when;
        std::function<void(GameManager&)> bringAbout;
        std::function<void(GameManager&)> undo;
    };
    // Both cases share one run, so each has to bring it back to life before the next begins. A
    // case that stayed dead or paused would also spoil the throw after the loop.
    const Case cases[] = {
        {"dead", [](GameManager& r) { r.DoObstacleHit(Constants::EVIL_POT); },
         [](GameManager& r) { r.buttonSaveMeCowry->Click(); }},
        {"paused", [](GameManager& r) { r.PauseGame(); }, [](GameManager& r) { r.ResumeGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.bringAbout(*run);
        harness.Step();
        DoubleTap();
        EXPECT_EQ(profile->getNoOfCoconut(), 3) << "no coconut is spent";
        EXPECT_FALSE(run->isThrowing);
        c.undo(*run);
        harness.Step();
    }
    // The same gesture now takes the count from 3 to 2. This shows that the taps above were
    // refused for the state of the run and not for want of a monkey or a coconut.
    DoubleTap();
    EXPECT_TRUE(run->isThrowing) << "once live again, the tap throws";
    EXPECT_EQ(profile->getNoOfCoconut(), 2);
}

}  // namespace

namespace {

// The runner's x, as the run controller reads it.
float RunnerX(const GameManager& run) {
    return run.playerObject->transform().position().x;
}

}  // namespace

TEST_F(GameplaySceneRun, AWitchComesInTheRunnersLaneEvenWhenItIsBetweenTwo) {
    run->runnerIsImmune = true;
    // Stops just short of the witch's arrival, which the loop after the key press has 30 frames to
    // catch.
    while (harness.engine().time().time() < 29.93) {
        // Set again before every frame, so that the run survives the wait even if the game clears
        // the flag meanwhile.
        run->runnerIsImmune = true;
        harness.Step();
    }
    harness.input().PressKey(engine::Key::LeftArrow);
    float runnerX = 0.0f;
    for (int frame = 0; frame < 30 && !run->witchClone; ++frame) {
        // Read before the step, so that after the loop it holds where the runner was going into
        // the frame that brought the witch, not where the lane change took it next.
        runnerX = RunnerX(*run);
        harness.Step();
    }
    ASSERT_TRUE(run->witchClone);
    // Lanes lie 1.6 apart. At x = -1.0 the quotient is -0.625, which rounds to -1, so the nearest
    // lane is at -1.6 and the runner is 0.6 away from it. Without a gap above 0.2 the test would
    // say nothing about a runner between lanes.
    ASSERT_GT(std::fabs(runnerX - std::round(runnerX / 1.6f) * 1.6f), 0.2f)
        << "the runner was between lanes when she came";
    float witchX = run->witchClone->transform().position().x;
    EXPECT_FLOAT_EQ(witchX, std::round(runnerX / 1.6f) * 1.6f) << "in the lane nearest the runner";
    for (const engine::Ref<engine::GameObject>& attack : {run->arrowClone, run->lightningClone}) {
        // Either attack may be absent at this moment; one that is there must share the witch's
        // lane.
        if (attack) EXPECT_FLOAT_EQ(attack->transform().position().x, witchX);
    }
}

namespace {

// Flights in the real scene, watched through the runner's motor.
class Flights : public GameplaySceneRun {
  protected:
    // How far the speed may have drifted since it was measured. It has to stay below the gap
    // between ground and flight speed, or a motor stuck in flight would pass.
    static constexpr float SPEED_GROWTH = 0.5f;
    // Starts the run again with `items` in the profile (the start-of-run items fly at once).
    void RunWith(const std::function<void(PlayerData&)>& items) {
        // The profile is changed before the load, since the new run uses its start items as it
        // begins.
        items(*profile);
        ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
        harness.Step();
        // The load starts a new run, so `run` and `motor` are fetched again and do not point at
        // the old one.
        run = GameManager::instance.get();
        ASSERT_TRUE(run && run->playerMotor);
        motor = run->playerMotor.get();
    }
    void OpenItems() {
        ASSERT_TRUE(
            engine::GameObject::Find("InventoryButton")->GetComponent<engine::Button>()->Click());
        harness.Step();
    }
    // Takes a time on the engine's clock, not a duration. A time already reached runs no frame.
    void StepTo(double seconds) {
        while (harness.engine().time().time() < seconds) harness.Step();
    }
    // The motor runs at its ground values again (its speed has grown a little since, as it does
    // on the ground) and no flight is on.
    void ExpectLanded(float speed, float gravity) {
        EXPECT_NEAR(motor->getPlayerSpeed(), speed, SPEED_GROWTH);
        EXPECT_FLOAT_EQ(motor->getGravity(), gravity);
        EXPECT_FALSE(GameManager::broomstickActive || GameManager::phoenixFeatherActive ||
                     GameManager::divineBroomstickActive);
    }

    PlayerMotor* motor = nullptr;
};

}  // namespace

TEST_F(Flights, ASecondBroomstickDuringTheFirstLeavesTheGroundValuesToBothLandings) {
    RunWith([](PlayerData& p) {
        p.setNoOfBroomstick(2);
        p.setUpgradeLevelBroomstick(0);
    });
    OpenItems();
    // Taken before the first click, because in flight the motor holds flight values.
    const float groundSpeed = motor->getPlayerSpeed(), groundGravity = motor->getGravity();
    const double first = harness.engine().time().time();
    ASSERT_TRUE(run->broomstickButton->Click());
    StepTo(first + 2.0);
    ASSERT_TRUE(run->broomstickButton->Click());
    EXPECT_EQ(profile->getNoOfBroomstick(), 0);
    // At upgrade level 0 a flight has to be over within 5.1 seconds of its click: the one begun at
    // 0 by 5.1, the one begun at 2 by 7.1. ExpectLanded waits until then, as it also wants every
    // flight flag cleared.
    StepTo(first + 5.1);
    EXPECT_NEAR(motor->getPlayerSpeed(), groundSpeed, SPEED_GROWTH) << "the first landing, on time";
    EXPECT_FLOAT_EQ(motor->getGravity(), groundGravity);
    StepTo(first + 7.1);
    ExpectLanded(groundSpeed, groundGravity);
    // The extra seconds leave time to fall back to the track.
    StepTo(first + 10.0);
    EXPECT_TRUE(motor->isGrounded()) << "no floating over the track for the rest of the run";
}

TEST_F(Flights, ABroomstickDuringThePhoenixStartLandsAtTheGroundSpeed) {
    RunWith([](PlayerData& p) {
        p.setNoOfPhoenixFeather(1);
        p.setNoOfBroomstick(1);
        p.setNoOfDivineBroomstick(0);
        p.setUpgradeLevelBroomstick(0);
    });
    ASSERT_TRUE(GameManager::phoenixFeatherActive);
    EXPECT_FLOAT_EQ(motor->getPlayerSpeed(), GameManager::PHOENIX_FEATHER_SPEED);
    // The motor already flies at the phoenix speed, so the ground speed comes from the value the
    // run controller put aside.
    const float groundSpeed = run->playerPreviousSpeed, groundGravity = motor->getGravity();
    // If the two speeds were alike, the landing check could not tell a landed runner from a flying
    // one.
    EXPECT_LT(groundSpeed, GameManager::BROOMSTICK_SPEED);
    OpenItems();
    StepTo(1.0);
    ASSERT_TRUE(run->broomstickButton->Click());
    EXPECT_FLOAT_EQ(motor->getPlayerSpeed(), GameManager::BROOMSTICK_SPEED);
    StepTo(6.2);
    ExpectLanded(groundSpeed, groundGravity);
    StepTo(9.0);
    EXPECT_TRUE(motor->isGrounded());
    // Checked again later, to catch a phoenix that ends after the broomstick and writes its own
    // speed back.
    EXPECT_NEAR(motor->getPlayerSpeed(), groundSpeed, SPEED_GROWTH)
        << "not stuck at the phoenix's 50";
}
