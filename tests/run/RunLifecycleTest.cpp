/*
 * Plays short runs frame by frame and checks the score, obstacle hits, leaving a run, the
 * on-screen counters and how the run controller is found. Except for the last test, each builds
 * its own RunFixture, steps until the run has begun, calls the controller directly and reads the
 * outcome from the controller, the motor or the chaser. GameManager's flags such as playerHasDied
 * are static, so they outlive one run and a new run has to clear them. Two clocks matter:
 * StepSeconds also advances while the game is paused or the runner is dead, whereas gameTime
 * stands still then.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "run/RunFixture.h"

using runtest::RunFixture;

TEST(RunScore, TextIsTheScorePaddedToSevenDigits) {
    RunFixture fixture;
    fixture.harness().Step();
    struct Case {
        int score;
        const char* shown;
    };
    // The values sit around digit changes: for 10 the count is set to 9, and the next tick must
    // show 0000010. The last case takes the count back from 12345 to 0, so the text has to follow
    // a falling count too.
    for (Case c : {Case{9, "0000009"}, Case{10, "0000010"}, Case{999, "0000999"},
                   Case{1000, "0001000"}, Case{12345, "0012345"}, Case{1, "0000001"}}) {
        // Starting one point early makes the score's own tick write the text, instead of the test
        // writing the count it then checks.
        fixture.run().sessionScoreCount = c.score - 1;
        // A tick is due every 1/13 s, about 0.08 s, so the 1 s limit is met unless scoring has
        // stopped. The exact comparison that follows shows that a tick adds a single point.
        ASSERT_TRUE(fixture.harness().StepUntil(
            [&] { return fixture.run().sessionScoreCount >= c.score; }, 1.0));
        EXPECT_EQ(fixture.run().sessionScoreCount, c.score);
        EXPECT_EQ(RunFixture::TextOf(fixture.run().scoreText), c.shown);
    }
}

TEST(RunScore, GrowsThirteenPerSecondOfRunningAndNotWhilePausedOrDead) {
    RunFixture fixture;
    fixture.StepUntilGameTime(2.0);
    // One step at once, then one every 1/13 s.
    EXPECT_NEAR(fixture.run().sessionScoreCount, 27, 1);

    fixture.run().PauseGame();
    fixture.harness().Step();
    // Read after one paused step, so that a tick still due in the pausing frame isn't taken for
    // growth during the pause.
    int paused = fixture.run().sessionScoreCount;
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
    EXPECT_FALSE(fixture.run().isPlayerMobile);
    EXPECT_TRUE(fixture.run().pausePanel->activeSelf());
    // This wait has to be StepSeconds: at timeScale 0 game time doesn't move, so a wait for a
    // later game time would have no end to reach.
    fixture.StepSeconds(3.0);
    EXPECT_EQ(fixture.run().sessionScoreCount, paused);

    fixture.run().ResumeGame();
    EXPECT_FALSE(fixture.run().pausePanel->activeSelf());
    EXPECT_TRUE(fixture.run().isPlayerMobile);
    // Counting restarts from the moment of resuming. The pause must leave no backlog: 3 s at 13
    // per second would show up as 39 extra points.
    double resumedAt = fixture.gameTime();
    fixture.StepUntilGameTime(resumedAt + 1.0);
    EXPECT_NEAR(fixture.run().sessionScoreCount - paused, 13, 1);
}

TEST(RunScore, FlightsDoNotChangeTheScoreRate) {
    // A phoenix feather in the profile sends the runner flying from the start without a press. The
    // flight lasts 5 s, so the check at 4 s falls inside it, and the expected 4 * 13 + 1 = 53
    // shows that the score follows time and not distance.
    RunFixture fixture({.profile = [](PlayerData& p) { p.setNoOfPhoenixFeather(1); }});
    fixture.StepUntilGameTime(4.0);
    EXPECT_EQ(fixture.motor().getPlayerSpeed(), GameManager::PHOENIX_FEATHER_SPEED);
    EXPECT_NEAR(fixture.run().sessionScoreCount, 4 * 13 + 1, 1);
}

TEST(RunHits, FirstHitSlowsRunnerAndChaserAndStartsTheAttackSecondWithinSixSecondsKills) {
    RunFixture fixture;
    fixture.harness().Step();
    // Both speeds are read just before the hit and compared as differences, because the motor
    // gains speed while the run goes on.
    float chaserBefore = fixture.chaser().getZuruzareSpeed();
    float runnerBefore = fixture.motor().getPlayerSpeed();
    fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), runnerBefore - 2.0f);
    EXPECT_FLOAT_EQ(fixture.chaser().getZuruzareSpeed(), chaserBefore - 2.0f);
    EXPECT_TRUE(fixture.chaser().getIsAttackingPlayer());
    EXPECT_FALSE(GameManager::playerHasDied);
    EXPECT_EQ(fixture.run().playerHitCount, 1);

    // Three seconds lies inside the window. The second obstacle is of another kind on purpose: a
    // rock and a lightning hit share one window.
    fixture.StepUntilGameTime(fixture.gameTime() + 3.0);
    fixture.run().DoObstacleHit(Constants::LIGHTNING);
    EXPECT_TRUE(GameManager::playerHasDied);
    EXPECT_FALSE(fixture.run().isPlayerMobile);
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(fixture.run().gameOverPanel->activeSelf());
    EXPECT_TRUE(fixture.harness().Logged("runner has died"));
}

TEST(RunHits, TheSixSecondWindowCountsRunningTimeOnly) {
    struct Case {
        const char* name;
        double secondHitAfter;
        double pausedInBetween;
        bool kills;
    };
    // The pause case spans 15 s of stepping but 5 s of game time, and must still kill. The 6.1 s
    // case pins the window's upper end closely, where 7 s alone would also allow a longer window.
    for (Case c :
         {Case{"seven seconds apart", 7.0, 0.0, false}, Case{"five seconds apart", 5.0, 0.0, true},
          Case{"five seconds apart around a long pause", 5.0, 10.0, true},
          Case{"just past the window", 6.1, 0.0, false}}) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.harness().Step();
        fixture.run().DoObstacleHit(Constants::MONKEY);
        double first = fixture.gameTime();
        if (c.pausedInBetween > 0.0) {
            // The pause starts 2 s into the window. Game time goes on from first + 2 afterwards,
            // so the second hit comes after 2 + 3 = 5 s of running.
            fixture.StepUntilGameTime(first + 2.0);
            fixture.run().PauseGame();
            fixture.StepSeconds(c.pausedInBetween);
            fixture.run().ResumeGame();
        }
        fixture.StepUntilGameTime(first + c.secondHitAfter);
        fixture.run().DoObstacleHit(Constants::ARROW_OBSTACLE);
        EXPECT_EQ(GameManager::playerHasDied, c.kills);
    }
}

// In game seconds: the hit at 0 starts a countdown to 6, the hit at 5 kills, a cowry revives, the
// hit at 9 is survived and the hit at 10 kills. The fatal hit at 5 opens no window of its own, or
// the hit at 9, just 4 s later, would be fatal too.
TEST(RunHits, ACompletedCountdownClearsTheWindowEvenAfterARevive) {
    RunFixture fixture({.profile = [](PlayerData& p) { p.setNoOfCowrie(1); }});
    fixture.harness().Step();
    double start = fixture.gameTime();
    fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
    fixture.StepUntilGameTime(start + 5.0);
    fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
    ASSERT_TRUE(GameManager::playerHasDied);

    // The death has stopped game time, so these 2 s leave it at start + 5.
    fixture.StepSeconds(2.0);
    ASSERT_TRUE(RunFixture::Click(fixture.run().buttonSaveMeCowry));
    EXPECT_FALSE(GameManager::playerHasDied);
    fixture.StepUntilGameTime(start + 9.0);
    fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
    EXPECT_FALSE(GameManager::playerHasDied) << "the first hit's countdown ended at 6 s";
    // The hit at 9 counted as a first hit and opened a new window, so one second later is fatal.
    fixture.StepUntilGameTime(start + 10.0);
    fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
    EXPECT_TRUE(GameManager::playerHasDied);
}

TEST(RunHits, SpeedNeverDropsBelowSixAndTheChaserKeepsItsSpeedThen) {
    struct Case {
        float before;
        float after;
    };
    // A hit takes 2 off, but not if the result would be under 6. It isn't clamped: 7.5 would
    // become 5.5 and so stays 7.5, while 8 may drop to exactly 6.
    for (Case c : {Case{7.5f, 7.5f}, Case{8.0f, 6.0f}, Case{6.0f, 6.0f}, Case{20.0f, 18.0f}}) {
        RunFixture fixture;
        fixture.harness().Step();
        fixture.motor().setPlayerSpeed(c.before);
        float chaserBefore = fixture.chaser().getZuruzareSpeed();
        fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
        EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), c.after) << "from " << c.before;
        // The chaser slows together with the runner or not at all; otherwise a hit at low speed
        // would widen the gap between them.
        float chaserDrop = c.before == c.after ? 0.0f : 2.0f;
        EXPECT_FLOAT_EQ(fixture.chaser().getZuruzareSpeed(), chaserBefore - chaserDrop)
            << "from " << c.before;
    }
}

TEST(RunHits, TheEvilPotKillsAtOnceAndTreeAndUnknownTypesDoNothing) {
    {
        RunFixture fixture;
        fixture.harness().Step();
        float speed = fixture.motor().getPlayerSpeed();
        // The pot bypasses the hit rules: no count, no slowdown and no chaser attack, just the
        // death.
        fixture.run().DoObstacleHit(Constants::EVIL_POT);
        EXPECT_TRUE(GameManager::playerHasDied);
        EXPECT_EQ(fixture.run().playerHitCount, 0);
        EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), speed);
        EXPECT_FALSE(fixture.chaser().getIsAttackingPlayer());
    }
    // Obstacle types are matched exactly, so a different spelling or letter case is no hit.
    for (const char* ignored : {"tree", "Rock", "evil pot", ""}) {
        RunFixture fixture;
        fixture.harness().Step();
        float speed = fixture.motor().getPlayerSpeed();
        fixture.run().DoObstacleHit(ignored);
        // The repeat matters: had the first call opened the window, this one would kill.
        fixture.run().DoObstacleHit(ignored);
        EXPECT_FALSE(GameManager::playerHasDied) << ignored;
        EXPECT_EQ(fixture.run().playerHitCount, 0) << ignored;
        EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), speed) << ignored;
    }
}

TEST(RunHits, AHitWhileDeadStillCounts) {
    RunFixture fixture;
    fixture.harness().Step();
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    // The pot adds nothing to playerHitCount, so the 1 expected here comes from the rock. The
    // count doesn't stop at playerHasDied.
    fixture.run().DoObstacleHit(Constants::ROCK_OBSTACLE);
    EXPECT_EQ(fixture.run().playerHitCount, 1);
    EXPECT_TRUE(fixture.run().playerHasBeenHitOnce);
}

TEST(RunLeaving, QuitAsksFirstAndLeavesForTheMenuWithTimeRunning) {
    RunFixture fixture;
    fixture.harness().Step();
    fixture.run().PauseGame();
    fixture.harness().Step();
    fixture.run().GoHome();
    EXPECT_TRUE(fixture.run().sureToQuitPanel->activeSelf());
    fixture.run().DoNoQuit();
    EXPECT_FALSE(fixture.run().sureToQuitPanel->activeSelf());
    // Works with the question panel already closed. The pause flag and the time scale are reset
    // within this call, whereas the scene changes during the next step.
    fixture.run().DoYesQuit();
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
    fixture.harness().Step();
    EXPECT_EQ(fixture.engine().scenes().activeSceneName(), "MainMenuScene");
}

TEST(RunLeaving, PlayAgainFromTheGameOverPanelStartsAFreshRunWithTimeRunning) {
    RunFixture fixture;
    fixture.StepUntilGameTime(1.0);
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    ASSERT_EQ(fixture.engine().time().timeScale(), 0.0f);
    fixture.run().DoPlayAgain();
    EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
    fixture.harness().Step();
    ASSERT_EQ(fixture.engine().scenes().activeSceneName(), "GameplayScene");
    // The previous step loaded the scene; this one lets the new run begin. After 1 s the old run
    // had about 14 points, so a score of at most 2 can't be left over from it.
    fixture.harness().Step();
    EXPECT_FALSE(GameManager::playerHasDied);
    EXPECT_TRUE(fixture.run().isPlayerMobile);
    EXPECT_EQ(fixture.run().playerHitCount, 0);
    EXPECT_LE(fixture.run().sessionScoreCount, 2);
}

TEST(RunLeaving, TheNextRunStartsWithEveryPowerUpOff) {
    RunFixture fixture({.profile = [](PlayerData& p) {
        p.setNoOfCalabashMultiplier(1);
        p.setNoOfFeatherMagnet(1);
        p.setNoOfFuraEnergyBoost(1);
        // At level -1 the calabash gets no scheduled end, so nothing but the new run's reset can
        // switch it off.
        p.setUpgradeLevelCalabash(-1);
    }});
    fixture.harness().Step();
    RunFixture::Click(fixture.run().calabashButton);
    RunFixture::Click(fixture.run().featherButton);
    RunFixture::Click(fixture.run().furaButton);
    // Called directly because the profile holds no broomstick, and the button does nothing without
    // one.
    fixture.run().ActivateBroomstick(true);
    ASSERT_TRUE(GameManager::calabashActive && GameManager::featherActive &&
                GameManager::furaActive);
    fixture.run().DoPlayAgain();
    fixture.harness().Step(2);
    EXPECT_FALSE(GameManager::calabashActive);
    EXPECT_FALSE(GameManager::featherActive);
    EXPECT_FALSE(GameManager::furaActive);
    EXPECT_FALSE(GameManager::broomstickActive);
    EXPECT_FALSE(fixture.run().runnerIsImmune);
    // Checks the effect as well as the flag: with doubling still on, or the old count kept, this
    // would not be 1.
    fixture.run().DoASAPickup(1);
    EXPECT_EQ(fixture.run().sessionASACount, 1);
}

TEST(RunDisplay, CountersMirrorTheProfileAndTheSpeedLevelShowsAsX) {
    RunFixture fixture({.profile = [](PlayerData& p) {
        p.setNoOfFeatherMagnet(4);
        p.setNoOfGroundnutPeel(2);
        p.setPlayerRank(1000);
    }});
    fixture.harness().Step();
    EXPECT_EQ(RunFixture::TextOf(fixture.run().featherTextGameplay), "4");
    EXPECT_EQ(RunFixture::TextOf(fixture.run().groundnutPeelTextGameplay), "2");
    EXPECT_EQ(RunFixture::TextOf(fixture.run().playerRankText), "#1000");
    EXPECT_EQ(RunFixture::TextOf(fixture.run().playerSpeedLevel), "x1");
    // The level is derived from the motor's speed: the starting speed shows x1 and 24 shows x3.
    // The text is refreshed by stepping, not by the setter.
    fixture.motor().setPlayerSpeed(24.0f);
    fixture.harness().Step(2);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().playerSpeedLevel), "x3");
    fixture.run().IncreaseCowrieCount(2);
    EXPECT_TRUE(fixture.harness().Logged("cowrieCount: 2"));
}

TEST(RunController, AStrayCallerGetsAStandInThatTheScenesControllerReplaces) {
    engine::SceneHarness harness;
    // Asking for the instance with no scene controller present creates a bare one, and asking
    // again returns the same object.
    GameManager& standIn = GameManager::Instance();
    EXPECT_TRUE(standIn.isBare());
    EXPECT_EQ(&GameManager::Instance(), &standIn);
    // A bare controller has no scene around it, so this call and the step after it check that a
    // hit is survivable without one.
    standIn.DoObstacleHit(Constants::ROCK_OBSTACLE);
    harness.Step();
    // Don't use standIn after this point, since the scene's controller takes its place.
    harness.Build(
        [](engine::Engine& core) { core.CreateObject("GameManager").AddComponent<GameManager>(); });
    EXPECT_FALSE(GameManager::Instance().isBare());
}
