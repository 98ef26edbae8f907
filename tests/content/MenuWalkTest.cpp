/*
 * Checks the way back from each separate menu screen, and that opening the settings or profile
 * records where to return to. The fixture loads the main menu first; a test then opens a screen,
 * sets the return pages and taps or presses Escape. Return pages are numbers kept in the game
 * controller across scene loads: 0 is the main menu, 1 runner select, 2 the leaderboard and 3 the
 * shop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "e2e/ScreenTaps.h"
#include "engine/SceneHarness.h"
#include "foundation/GameController.h"
#include "platform/Services.h"

namespace {

// Every menu screen a player can reach leads back where it came from, by its back button and by
// Escape (the phone's back button).
class MenuWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load("MainMenuScene"));
        harness.Step();
    }
    std::string Scene() { return harness.engine().scenes().activeSceneName(); }
    // The return pages are set after the load and before the first frame, so the screen starts
    // with them in place. Settings and profile each keep their own number.
    void Open(const std::string& scene, int pageIndex, int profileIndex) {
        ASSERT_TRUE(harness.Load(scene));
        GameController::instance->setPageIndex(pageIndex);
        GameController::instance->setUserProfilePageIndex(profileIndex);
        harness.Step();
    }

    engine::SceneHarness harness;
};

struct Way {
    std::string scene;
    int pageIndex;
    std::string backTo;
};

TEST_F(MenuWalk, EveryScreenOfItsOwnLeadsBackByItsButtonAndByEscape) {
    const std::vector<Way> ways = {
        {"RunnerSelectScene", 0, "MainMenuScene"}, {"ShopScene", 0, "MainMenuScene"},
        {"LeaderboardScene", 0, "MainMenuScene"},  {"GameSummaryScene", 0, "MainMenuScene"},
        {"SettingsScene", 0, "MainMenuScene"},     {"SettingsScene", 1, "RunnerSelectScene"},
        {"SettingsScene", 2, "LeaderboardScene"},  {"SettingsScene", 3, "ShopScene"},
        {"UserProfileScene", 3, "ShopScene"},      {"UserProfileScene", 0, "MainMenuScene"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.scene + " " + std::to_string(way.pageIndex));
        // Both numbers get the same value, so one table serves the settings and the profile alike.
        Open(way.scene, way.pageIndex, way.pageIndex);
        // The summary screen has no button named like the others', so its way out is looked up
        // under its own name.
        const char* button = way.scene == "GameSummaryScene" ? "MainMenuButton" : "BackButton";
        ASSERT_TRUE(e2e::TapObject(harness, button));
        EXPECT_EQ(Scene(), way.backTo);
        // The tap has left the screen, so it is opened again from the same state before Escape is
        // tried.
        Open(way.scene, way.pageIndex, way.pageIndex);
        harness.input().PressKey(engine::Key::Escape);
        harness.Step(2);
        EXPECT_EQ(Scene(), way.backTo);
    }
}

TEST_F(MenuWalk, TheSettingsOfAScreenOpenWithItsReturnPage) {
    const std::vector<std::pair<std::string, int>> screens = {
        {"RunnerSelectScene", 1}, {"LeaderboardScene", 2}, {"ShopScene", 3}};
    for (const auto& [scene, index] : screens) {
        SCOPED_TRACE(scene);
        // Both return pages start at 0, so the 1, 2 or 3 found afterwards must have been set by
        // the button.
        Open(scene, 0, 0);
        ASSERT_TRUE(e2e::TapObject(harness, "SettingsButton"));
        EXPECT_EQ(Scene(), "SettingsScene");
        EXPECT_EQ(GameController::instance->getPageIndex(), index);
    }
}

TEST_F(MenuWalk, TheProfileOfAScreenOpensAndLeadsBackToIt) {
    const std::vector<std::pair<std::string, int>> screens = {
        {"RunnerSelectScene", 1}, {"LeaderboardScene", 2}, {"ShopScene", 3}};
    for (const auto& [scene, index] : screens) {
        SCOPED_TRACE(scene);
        Open(scene, 0, 0);
        ASSERT_TRUE(e2e::TapObject(harness, "ProfileButton"));
        EXPECT_EQ(Scene(), "UserProfileScene");
        EXPECT_EQ(GameController::instance->getUserProfilePageIndex(), index);
        // Gives the newly opened profile a frame to start before its button is tapped.
        harness.Step();
        ASSERT_TRUE(e2e::TapObject(harness, "BackButton"));
        EXPECT_EQ(Scene(), scene);
    }
}

TEST_F(MenuWalk, AReturnPageThatNamesNoScreenKeepsThePlayerOnTheSettings) {
    // The known pages run from 0 to 3, so 7 matches none and the back button must not load
    // anything.
    Open("SettingsScene", 7, 7);
    ASSERT_TRUE(e2e::TapObject(harness, "BackButton"));
    EXPECT_EQ(Scene(), "SettingsScene");
}

}  // namespace
