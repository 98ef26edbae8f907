/*
 * Drives the runner's motor with scripted touches and key presses and checks lanes, jumps, rolls,
 * speed and the chaser's delayed copy of lane changes. Input is queued first and takes effect only
 * as frames are stepped, so each test steps at least as many frames as it has queued touches.
 * Lanes are numbered 0 to 2 from left to right, and the runner starts in lane 1. Timing checks
 * step to just before and just after the moment in question.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Constants.h"
#include "motion/MotionFixture.h"

namespace {

using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using motiontest::MotionFixture;

// Every frame built here carries finger 0, so frames queued one after another describe the same
// finger. The empty second part means that no other input comes with it.
engine::InputFrame Finger(glm::vec2 at, TouchPhase phase) {
    return {{Touch{0, at, {0, 0}, phase, 1}}, {}};
}

// Queues a finger that lands at `from`, then rests at each point of `path` for one frame.
void QueueFinger(MotionFixture& run, glm::vec2 from, const std::vector<glm::vec2>& path) {
    // Takes one frame for the landing and one for each point, so a path of one point needs two
    // steps. Nothing is queued for lifting the finger, which lets a test carry the same touch on
    // later.
    run.harness().input().QueueFrame(Finger(from, TouchPhase::Began));
    for (glm::vec2 at : path) run.harness().input().QueueFrame(Finger(at, TouchPhase::Moved));
}

// Steps exactly one frame, so the key's immediate effect can be checked on return. That frame also
// counts towards any delay measured afterwards.
void Press(MotionFixture& run, Key key) {
    run.harness().input().PressKey(key);
    run.harness().Step();
}

// The turn about the vertical axis in degrees, 0 when the runner faces straight ahead.
float Heading(MotionFixture& run) {
    return run.runner().transform().eulerAngles().y;
}

class PlayerMotorTest : public ::testing::Test {
  protected:
    // Gives the runner time to start up and settle on the ground before the first input.
    void SetUp() override { run.Step(0.2); }
    MotionFixture run;
};

TEST_F(PlayerMotorTest, ASwipeOfExactlyAHundredthOfTheWidthWaitsForMoreTravel) {
    QueueFinger(run, {500, 500}, {{510, 500}});
    run.harness().Step(2);
    EXPECT_EQ(run.motor().getDesiredLane(), 1)
        << "10 px of a 1000 px screen is not past the threshold";

    // Travel is measured from where the finger landed, not from the last frame: 510.5 - 500 = 10.5
    // px passes the 10 px limit, though this frame adds only half a pixel.
    run.harness().input().QueueFrame(Finger({510.5f, 500}, TouchPhase::Moved));
    run.harness().Step();
    EXPECT_EQ(run.motor().getDesiredLane(), 2)
        << "the same touch, still armed, passes the threshold";

    run.harness().input().QueueFrame(Finger({600, 500}, TouchPhase::Moved));
    run.harness().Step();
    EXPECT_EQ(run.motor().getDesiredLane(), 2) << "one touch yields one action";
}

// A single swipe and its expected outcome. Positive y travel points up the screen, and lane is the
// lane wanted afterwards, starting from 1.
struct SwipeCase {
    const char* name;
    glm::vec2 travel;
    int lane;
    bool jumps;
    bool rolls;
};

class SwipeDirectionTest : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeDirectionTest, TheLargerAxisDecidesAndTiesAreHorizontal) {
    const SwipeCase& swipe = GetParam();
    MotionFixture run;
    run.Step(0.2);
    QueueFinger(run, {500, 500}, {glm::vec2(500, 500) + swipe.travel});
    run.harness().Step(2);
    EXPECT_EQ(run.motor().getDesiredLane(), swipe.lane);
    EXPECT_EQ(run.motor().getIsJumping(), swipe.jumps);
    EXPECT_EQ(run.motor().getIsRolling(), swipe.rolls);
}

// The rows with equal travel on both axes change lane. {-20, 19} is sideways by one pixel, and {5,
// -20} is a roll in spite of its sideways part.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeDirectionTest,
                         ::testing::Values(SwipeCase{"DiagonalUpRight", {20, 20}, 2, false, false},
                                           SwipeCase{
                                               "DiagonalDownLeft", {-20, -20}, 0, false, false},
                                           SwipeCase{"StraightUp", {0, 20}, 1, true, false},
                                           SwipeCase{"StraightDown", {0, -20}, 1, false, true},
                                           SwipeCase{"MostlyDown", {5, -20}, 1, false, true},
                                           SwipeCase{"MostlyLeft", {-20, 19}, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMotorTest, TwoFingersNeitherSwipeNorArmATouch) {
    engine::InputFrame two{{Touch{0, {500, 500}, {}, TouchPhase::Began, 1},
                            Touch{1, {700, 500}, {}, TouchPhase::Began, 1}},
                           {}};
    run.harness().input().QueueFrame(two);
    // 100 px would be ten times the threshold if this finger were alone.
    two.touches[0].position = {600, 500};
    two.touches[0].phase = TouchPhase::Moved;
    run.harness().input().QueueFrame(two);
    // Only one finger is left, 300 px from where it landed, but its landing came in a two-finger
    // frame, so there is no armed touch for this movement to complete.
    run.harness().input().QueueFrame(Finger({800, 500}, TouchPhase::Moved));
    run.harness().Step(3);
    EXPECT_EQ(run.motor().getDesiredLane(), 1);
}

TEST_F(PlayerMotorTest, ADownwardSwipeDuringARollJumps) {
    // The roll is started by key, so the touch that follows is still unused when it swipes.
    Press(run, Key::DownArrow);
    ASSERT_TRUE(run.motor().getIsRolling());
    QueueFinger(run, {500, 500}, {{500, 450}});
    run.harness().Step(2);
    EXPECT_TRUE(run.motor().getIsJumping());
    EXPECT_FALSE(run.motor().getIsRolling()) << "the jump clears the roll at once";
}

TEST_F(PlayerMotorTest, AVerticalSwipeInTheAirIsSpentWithoutAnAction) {
    Press(run, Key::UpArrow);
    run.Step(0.2);
    ASSERT_FALSE(run.motor().isGrounded());
    // Gravity slows the rise frame by frame, so a lower value two frames later shows that no fresh
    // jump force was applied.
    float risingBefore = run.motor().getDirectionY();
    QueueFinger(run, {500, 500}, {{500, 540}});
    run.harness().Step(2);
    EXPECT_LT(run.motor().getDirectionY(), risingBefore) << "no new jump force";
    run.Step(1.0);
    ASSERT_TRUE(run.motor().isGrounded());
    // The finger comes back 200 px from its landing point without a new Began, so to the motor it
    // is still the touch already spent in the air.
    for (int i = 0; i < 5; ++i)
        run.harness().input().QueueFrame(Finger({500, 700}, TouchPhase::Moved));
    run.harness().Step(5);
    EXPECT_FALSE(run.motor().getIsJumping()) << "the spent touch cannot act again after landing";
}

TEST_F(PlayerMotorTest, KeysMoveLanesWithinTheThreeLanes) {
    struct Case {
        std::vector<Key> keys;
        int lane;
    };
    // The third row shows that a refused press is not remembered: 1 goes to 0, the second left
    // changes nothing, and one right leads back to 1. A lane counted down to -1 would end at 0.
    for (const Case& c : {Case{{Key::LeftArrow, Key::LeftArrow, Key::LeftArrow}, 0},
                          Case{{Key::RightArrow, Key::RightArrow, Key::RightArrow}, 2},
                          Case{{Key::LeftArrow, Key::LeftArrow, Key::RightArrow}, 1},
                          Case{{Key::RightArrow, Key::LeftArrow}, 1}}) {
        // A new run for each row, since the lane reached by one row would be the start of the
        // next.
        MotionFixture fresh;
        fresh.Step(0.1);
        for (Key key : c.keys) Press(fresh, key);
        EXPECT_EQ(fresh.motor().getDesiredLane(), c.lane);
    }
}

TEST_F(PlayerMotorTest, TheRunnerSteersToTheLaneCentre) {
    Press(run, Key::LeftArrow);
    run.Step(1.0);
    // Lane centres lie 1.6 apart with the middle lane at 0, so lane 0 is at -1.6.
    EXPECT_NEAR(run.runner().transform().position().x, -1.6f, 0.01f);
}

TEST_F(PlayerMotorTest, TheChaserCopiesALaneChangeHalfASecondLater) {
    Press(run, Key::RightArrow);
    // With the frame used by the key press, the two checks fall at about 0.47 s and 0.57 s, on
    // either side of the half second.
    run.Step(0.45);
    EXPECT_EQ(run.chaserMotor().getDesiredLane(), 1);
    run.Step(0.1);
    EXPECT_EQ(run.chaserMotor().getDesiredLane(), 2);
    // The runner steers towards its lane, but the chaser is already exactly on the lane centre
    // less than a tenth of a second after its delay ends.
    EXPECT_FLOAT_EQ(run.chaserObject().transform().position().x, 1.6f);
}

TEST_F(PlayerMotorTest, ARefusedLaneChangeAtTheEdgeStillLeansAndStillReachesTheChaser) {
    // After this second both runner and chaser are in lane 2, the edge that the next press runs
    // into.
    Press(run, Key::RightArrow);
    run.Step(1.0);
    // Put the chaser a lane behind, so the refused request shows when it arrives.
    run.chaserMotor().SetChaserXPosition(1.6f, "left");
    run.harness().Step();
    ASSERT_EQ(run.chaserMotor().getDesiredLane(), 1);

    Press(run, Key::RightArrow);
    EXPECT_EQ(run.motor().getDesiredLane(), 2);
    EXPECT_TRUE(run.runnerAnim().GetBool(Constants::STRAFE_RIGHT));
    EXPECT_NEAR(Heading(run), 25.0f, 0.01f);
    run.Step(0.25);
    EXPECT_FALSE(run.runnerAnim().GetBool(Constants::STRAFE_RIGHT));
    EXPECT_NEAR(Heading(run), 0.0f, 0.01f);
    // Together with the 0.25 s above this passes the half-second delay, so the refused request has
    // reached the chaser and moved it from lane 1 to 2.
    run.Step(0.3);
    EXPECT_EQ(run.chaserMotor().getDesiredLane(), 2);
}

TEST_F(PlayerMotorTest, OverlappingLeansLeaveTheRunnerFacingForward) {
    // Three lane changes start within three frames, much sooner than a lean is over, so an earlier
    // lean ends while a later one is still under way.
    run.harness().input().PressKey(Key::RightArrow);
    run.harness().input().PressKey(Key::LeftArrow);
    run.harness().input().PressKey(Key::RightArrow);
    run.harness().Step(3);
    run.Step(0.5);
    EXPECT_NEAR(Heading(run), 0.0f, 0.01f);
    EXPECT_FALSE(run.motor().getIsStrafingLeft());
    EXPECT_FALSE(run.motor().getIsStrafingRight());
}

TEST(PlayerMotorSpeedTest, SpeedLevelsChangeStrictlyAboveTheirThresholds) {
    MotionFixture run;
    struct Case {
        float speed;
        int level;
    };
    // Each limit appears twice, at its exact value and just above: 18 is still level 1, and 18.01
    // is level 2.
    for (Case c : {Case{6, 1}, Case{18, 1}, Case{18.01f, 2}, Case{23, 2}, Case{23.01f, 3},
                   Case{28, 3}, Case{28.01f, 4}, Case{33, 4}, Case{33.01f, 5}, Case{35, 5},
                   Case{35.001f, 6}, Case{50, 6}}) {
        run.motor().SetPlayerSpeedLevel(c.speed);
        EXPECT_EQ(run.motor().getPlayerSpeedLevel(), c.level) << c.speed;
    }
}

TEST(PlayerMotorSpeedTest, TheRunnerAcceleratesFromThirteenByATenthPerSecond) {
    MotionFixture run;
    // 13 + 49.5 * 0.1 = 17.95, still within level 1. One more second gives 18.05, which is past 18
    // and so level 2.
    run.Step(49.5);
    EXPECT_NEAR(run.motor().getPlayerSpeed(), 17.95f, 0.02f);
    EXPECT_EQ(run.motor().getPlayerSpeedLevel(), 1);
    run.Step(1.0);
    EXPECT_EQ(run.motor().getPlayerSpeedLevel(), 2);
}

TEST(PlayerMotorSpeedTest, AccelerationStopsAtTheTopSpeed) {
    MotionFixture run;
    // At 60 frames per second a frame adds about 0.0017, so the first takes 34.999 to about
    // 35.0007 and the speed stays there. Without the stop, a second would end near 35.1.
    run.motor().setPlayerSpeed(34.999f);
    run.Step(1.0);
    EXPECT_LT(run.motor().getPlayerSpeed(), 35.01f);
    EXPECT_GT(run.motor().getPlayerSpeed(), 35.0f) << "the last step may overshoot";
}

TEST_F(PlayerMotorTest, TheDivineBroomstickBlocksKeysAndSwipesButOtherPowerUpsDoNot) {
    // A class-wide flag, which the fixture clears on its way out, so a failure here does not reach
    // the next test.
    GameManager::divineBroomstickActive = true;
    Press(run, Key::RightArrow);
    QueueFinger(run, {500, 500}, {{560, 500}});
    run.harness().Step(2);
    EXPECT_EQ(run.motor().getDesiredLane(), 1);

    GameManager::divineBroomstickActive = false;
    GameManager::broomstickActive = GameManager::featherActive = GameManager::phoenixFeatherActive =
        true;
    Press(run, Key::RightArrow);
    EXPECT_EQ(run.motor().getDesiredLane(), 2);
}

TEST_F(PlayerMotorTest, ARunnerThatMayNotMoveIgnoresInput) {
    run.run().isPlayerMobile = false;
    Press(run, Key::LeftArrow);
    Press(run, Key::UpArrow);
    EXPECT_EQ(run.motor().getDesiredLane(), 1);
    EXPECT_FALSE(run.motor().getIsJumping());
}

TEST_F(PlayerMotorTest, AJumpRisesAboutOnePointSixAndLandsAfterItsDuration) {
    Press(run, Key::UpArrow);
    float highest = 0.0f;
    // 51 frames are 0.85 s at 60 frames per second, time enough for the jump to reach its peak and
    // for its flag to end.
    for (int frame = 0; frame < 51; ++frame) {
        run.harness().Step();
        highest = std::max(highest, run.runner().transform().position().y);
    }
    // The standing capsule's foot is 0.07 below the runner's origin.
    EXPECT_NEAR(highest - 0.07f, 1.6f, 0.2f);
    // The flag ends with the jump's duration and says nothing about the ground, so landing is
    // checked separately a little later.
    EXPECT_FALSE(run.motor().getIsJumping());
    run.Step(0.2);
    EXPECT_TRUE(run.motor().isGrounded());
    EXPECT_NEAR(run.runner().transform().position().y, 0.07f, 0.01f)
        << "standing capsule's foot on the ground";
}

TEST_F(PlayerMotorTest, ARollShrinksTheCapsuleForItsDurationAndTheRunnerStandsOnAfterwards) {
    // A reference to the runner's live controller, so the values read below are those the motor
    // has just written.
    auto& body = *run.runner().GetComponent<engine::CharacterController>();
    Press(run, Key::DownArrow);
    EXPECT_FLOAT_EQ(body.height, PlayerMotor::ROLLING_HEIGHT);
    EXPECT_FLOAT_EQ(body.center.y, PlayerMotor::ROLLING_CENTER.y);
    EXPECT_TRUE(run.runnerAnim().GetBool(Constants::START_ROLL));
    EXPECT_FLOAT_EQ(run.runnerAnim().speed(), 1.5f);
    run.Step(0.95);
    EXPECT_FLOAT_EQ(body.height, PlayerMotor::STANDING_HEIGHT);
    EXPECT_FALSE(run.motor().getIsRolling());
    EXPECT_FLOAT_EQ(run.runnerAnim().speed(), 1.0f);
    // Half a second more, so that a runner who began to sink when the capsule grew back would be
    // well below the ground by now.
    run.Step(0.5);
    EXPECT_TRUE(run.motor().isGrounded());
    EXPECT_GT(run.runner().transform().position().y, 0.0f)
        << "the grown capsule does not sink through the ground";
}

TEST_F(PlayerMotorTest, AFlightNeverTakesTheRunnerAboveTheCeiling) {
    run.runner().transform().Translate({0.0f, 8.0f, 0.0f});
    // A strong upward speed against weak gravity keeps pushing the runner up, so it ends the two
    // seconds held at the ceiling and not merely passing it.
    run.motor().setDirectionY(12.0f);
    run.motor().setGravity(0.5f);
    // The lift happens between physics steps; the ceiling holds from the next step on.
    run.harness().Step(2);
    for (int frame = 0; frame < 120; ++frame) {
        run.harness().Step();
        ASSERT_LE(run.runner().transform().position().y, PlayerMotor::HEIGHT_CEILING);
    }
    EXPECT_FLOAT_EQ(run.runner().transform().position().y, PlayerMotor::HEIGHT_CEILING);
}

}  // namespace
