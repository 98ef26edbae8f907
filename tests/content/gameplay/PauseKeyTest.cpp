/*
 * Plays the Escape key against the loaded gameplay scene and checks which panel closes, whether
 * the run is paused and how fast time runs. Each press is followed by one frame, so a test can
 * send several in a row as separate presses.
 */
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "engine/SceneHarness.h"
#include "foundation/Constants.h"
#include "foundation/SceneNames.h"
#include "run/GameManager.h"

namespace {

class PauseKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
        harness.Step(5);
        // The pointer is good for as long as this gameplay scene stays loaded.
        run = GameManager::instance.get();
        ASSERT_TRUE(run);
    }
    // These flags are static and outlive the harness; left set, they would start the next test
    // paused or dead.
    void TearDown() override {
        GameManager::gamePaused = false;
        GameManager::playerHasDied = false;
    }
    void Escape() {
        harness.input().PressKey(engine::Key::Escape);
        harness.Step();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& panel) {
        return panel && panel->activeSelf();
    }

    engine::SceneHarness harness;
    GameManager* run = nullptr;
};

TEST_F(PauseKeyTest, EscapeOpensThePauseMenuAndStepsBackOutPanelByPanel) {
    Escape();
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_TRUE(Shown(run->pausePanel));
    // The time scale is read one frame after the pause flag.
    harness.Step();
    EXPECT_EQ(harness.engine().time().timeScale(), 0.0f);

    // Puts the quit question over the pause menu, so the next Escape has two panels to choose
    // from.
    run->GoHome();
    harness.Step();
    Escape();
    EXPECT_FALSE(Shown(run->sureToQuitPanel)) << "first the quit question goes";
    EXPECT_TRUE(GameManager::gamePaused);

    Escape();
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
