/*
 * Tests what a run does when the player's attention goes elsewhere: pausing on lost focus, the
 * countdown on resuming, the runner's fall and revival, and the hints of a first run. Each test
 * builds a RunFixture, steps it to a known game time, and then calls the engine or the run
 * directly. Two clocks matter throughout: game time stands still while the time scale is 0, but
 * frames still step, and the countdown lives on those.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "run/ControlHints.h"
#include "run/GameManager.h"
#include "run/RunFixture.h"

namespace {

using runtest::RunFixture;

bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
}

// The hints' panel, shown or not.
engine::GameObject* Hints(RunFixture& fixture) {
    // Goes through the engine's whole object list, so a panel that is switched off is found too.
    // Objects already being destroyed are passed over, which matters after a restart.
    for (const auto& object : fixture.engine().objects()) {
        if (object->name() == "ControlHints" && !object->isBeingDestroyed()) return object.get();
    }
    return nullptr;
}

bool Fallen(RunFixture& fixture) {
    auto* animator = fixture.runner().GetComponentInChildren<engine::Animator>();
    return animator && animator->GetBool(Constants::START_DIE);
}

TEST(RunAttention, LosingTheFocusWhileRunningComesBackPausedWithTheMenuUp) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.StepUntilGameTime(1.0);
    fixture.engine().ApplicationPaused(true);
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_TRUE(Shown(fixture.run().pausePanel));
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f)
        << "not one frame runs on when it comes back";
    fixture.engine().ApplicationPaused(false);
    const double at = fixture.gameTime();
    fixture.StepSeconds(1.0);
    // Exact equality is meant: with a time scale of 0, a second of frames must add nothing at all
    // to the game time.
    EXPECT_EQ(fixture.gameTime(), at) << "it waits for the player";
}

TEST(RunAttention, ADeadRunnersPanelStaysAsItIsWhenTheFocusGoes) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.StepUntilGameTime(1.0);
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.harness().Step();
    fixture.engine().ApplicationPaused(true);
    EXPECT_FALSE(Shown(fixture.run().pausePanel));
    EXPECT_TRUE(Shown(fixture.run().gameOverPanel));
}

TEST(RunAttention, ResumeCountsDownOnTheRealClockBeforeTimeRunsAgain) {
    RunFixture fixture({.hazardsTouch = false, .realHud = true});
    fixture.StepUntilGameTime(1.0);
    fixture.run().PauseGame();
    fixture.harness().Step();
    const double pausedAt = fixture.gameTime();
    fixture.run().ResumeWithCountdown();
    EXPECT_FALSE(Shown(fixture.run().pausePanel));
    ASSERT_TRUE(fixture.run().resumeCountdownText);
    std::string seen;
    // Adds the number on show only when it differs from the last one noted, so many frames of "3"
    // leave a single 3 and a full countdown reads "321". The bound of 240 frames ends the loop if
    // the run never resumes.
    for (int frame = 0; frame < 240 && GameManager::gamePaused; ++frame) {
        const engine::Text& number = *fixture.run().resumeCountdownText;
        if (number.gameObject().activeSelf() && (seen.empty() || seen.back() != number.text.back()))
            seen += number.text;
        fixture.harness().Step();
    }
    EXPECT_EQ(seen, "321");
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_NEAR(fixture.gameTime(), pausedAt, 0.05) << "no game time passed during the countdown";
    EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(fixture.run().resumeCountdownText->gameObject().activeSelf());
}

TEST(RunAttention, LosingTheFocusDuringTheCountdownBringsTheMenuBack) {
    RunFixture fixture({.hazardsTouch = false, .realHud = true});
    fixture.StepUntilGameTime(1.0);
    fixture.run().PauseGame();
    fixture.run().ResumeWithCountdown();
    // Stops in the middle of the countdown, so that the loss of focus has one to cancel. The later
    // three seconds would give a countdown still running time to resume the run.
    fixture.StepSeconds(1.5);
    fixture.engine().ApplicationPaused(true);
    EXPECT_TRUE(Shown(fixture.run().pausePanel));
    EXPECT_FALSE(fixture.run().isCountingDown());
    fixture.StepSeconds(3.0);
    EXPECT_TRUE(GameManager::gamePaused) << "the cancelled countdown does not resume the run";
}

TEST(RunAttention, TheCaughtRunnerFallsAndARevivedOneStandsAgain) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCowrie(2); }, .hazardsTouch = false});
    fixture.StepUntilGameTime(1.0);
    EXPECT_FALSE(Fallen(fixture));
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    // No frame is stepped before this check: the hit itself has to set the animator's flag.
    EXPECT_TRUE(Fallen(fixture));
    ASSERT_TRUE(RunFixture::Click(fixture.run().buttonSaveMeCowry));
    fixture.harness().Step(2);
    EXPECT_FALSE(GameManager::playerHasDied);
    EXPECT_FALSE(Fallen(fixture));
}

TEST(RunAttention, ControlHintsShowOnTheFirstRunOnly) {
    RunFixture fixture({.hazardsTouch = false, .realHud = true});
    fixture.harness().Step();
    engine::GameObject* hints = Hints(fixture);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->activeSelf());
    EXPECT_EQ(fixture.engine().settings().GetInt(ControlHints::SHOWN_KEY), 1);
    EXPECT_GT(fixture.engine().time().timeScale(), 0.0f) << "the hints do not stop the run";
    fixture.StepUntilGameTime(ControlHints::SHOW_SECONDS + 0.5);
    EXPECT_FALSE(hints->activeSelf());

    fixture.run().DoPlayAgain();
    fixture.harness().Step(2);
    // The panel is looked up again because the restart may have replaced it. It must exist but be
    // switched off, as the first run has stored SHOWN_KEY as 1.
    engine::GameObject* again = Hints(fixture);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeSelf()) << "the next run starts without them";
}

}  // namespace
