/*
 * Drives the gameplay scene with the Escape key alone and checks which panel shows, whether the
 * game counts as paused and how fast time runs. The state carries over from one press to the next,
 * so the order of the steps in a test matters.
 */
#include <gtest/gtest.h>

#include "foundation/Constants.h"
#include "support/GameplaySceneTest.h"

namespace {

class PauseKeyTest : public testsupport::GameplaySceneTest {
  protected:
    void Escape() {
        harness.input().PressKey(engine::Key::Escape);
        // The press takes effect only when a frame runs, so the step belongs to it.
        harness.Step();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& panel) {
        // A panel that is not set counts as not shown.
        return panel && panel->activeSelf();
    }
};

TEST_F(PauseKeyTest, EscapeOpensThePauseMenuAndStepsBackOutPanelByPanel) {
    Escape();
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_TRUE(Shown(run->pausePanel));
    harness.Step();
    EXPECT_EQ(harness.engine().time().timeScale(), 0.0f);

    run->GoHome();
    harness.Step();
    Escape();
    EXPECT_FALSE(Shown(run->sureToQuitPanel)) << "first the quit question goes";
    EXPECT_TRUE(GameManager::gamePaused);

    Escape();
    EXPECT_FALSE(Shown(run->pausePanel)) << "the menu closes and the countdown begins";
    EXPECT_TRUE(run->isCountingDown());
    Escape();
    EXPECT_TRUE(Shown(run->pausePanel)) << "during the countdown the key brings the menu back";
    EXPECT_FALSE(run->isCountingDown());

    Escape();
    // Long enough for the countdown to run out, after which time must move at full speed again.
    harness.StepSeconds(3.2);
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_FALSE(Shown(run->pausePanel));
    EXPECT_EQ(harness.engine().time().timeScale(), 1.0f);
}

TEST_F(PauseKeyTest, EscapeLeavesTheGameOverPanelToItsButtons) {
    run->DoObstacleHit(Constants::EVIL_POT);
    harness.Step();
    ASSERT_TRUE(GameManager::playerHasDied);
    Escape();
    EXPECT_FALSE(GameManager::gamePaused);
    EXPECT_FALSE(Shown(run->pausePanel));
    EXPECT_TRUE(Shown(run->gameOverPanel));
}

}  // namespace
