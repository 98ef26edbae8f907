/*
 * Checks which scenes the SceneLoader operations open and how the page indexes kept in
 * GameController decide where the back buttons lead. The fixture registers the scene names with
 * one shared builder, so a loader and a store are at hand wherever a test goes. A test writes an
 * index or lets the loader write it, calls an operation through Press, and compares the name of
 * the scene that is active one frame later. The index has to outlive the scene change, since it is
 * written in one scene and read in another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/SceneHarness.h"
#include "foundation/GameController.h"
#include "foundation/SceneLoader.h"
#include "foundation/SceneNames.h"

namespace {

// Every scene name opens a scene with a store and a loader in it, like the game's menu scenes.
class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::string_view name :
             {SceneNames::SPLASH_SCENE, SceneNames::LOGIN_SCENE, SceneNames::MAIN_MENU_SCENE,
              SceneNames::GAMEPLAY_SCENE, SceneNames::GAME_PLAY_SCENE,
              SceneNames::GAME_SUMMARY_SCENE, SceneNames::RUNNER_SELECT_SCENE,
              SceneNames::SHOP_SCENE, SceneNames::LEADERBOARD_SCENE, SceneNames::SETTINGS_SCENE,
              SceneNames::USER_PROFILE_SCENE}) {
            harness.engine().scenes().Register(std::string(name), [](engine::Engine& e) {
                e.CreateObject("GameController").AddComponent<GameController>();
                e.CreateObject("SceneLoader").AddComponent<SceneLoader>();
            });
        }
        ASSERT_TRUE(harness.Load(SceneNames::MAIN_MENU_SCENE));
        harness.Step();
    }

    // Loader and store are looked up on every call instead of being kept, since each scene builds
    // its own and a load may replace them.
    SceneLoader& loader() { return *harness.engine().FindObjectOfType<SceneLoader>(); }
    GameController& store() { return *GameController::instance; }
    std::string Scene() { return harness.engine().scenes().activeSceneName(); }

    // Presses a control in `from` and lets the frame end, when a requested load happens.
    std::string Press(std::string_view from, const std::function<void(SceneLoader&)>& control) {
        // Loads the starting scene only when it is not already open, so a chain of presses carries
        // on in the scene the previous one reached.
        if (Scene() != from) {
            harness.Load(from);
            harness.Step();
        }
        control(loader());
        harness.Step();
        return Scene();
    }

    engine::SceneHarness harness;
};

}  // namespace

TEST_F(SceneLoaderTest, BackButtonsReturnToThePageThatOpenedTheScreen) {
    const struct {
        int index;
        std::string_view expected;
    } cases[] = {
        {0, SceneNames::MAIN_MENU_SCENE},   {1, SceneNames::RUNNER_SELECT_SCENE},
        {2, SceneNames::LEADERBOARD_SCENE}, {3, SceneNames::SHOP_SCENE},
        {7, SceneNames::SETTINGS_SCENE},    {-1, SceneNames::SETTINGS_SCENE},
    };
    // Indexes 0 to 3 have a return page, while 7 and -1 have none, so for those two the expected
    // result is to remain in the scene where the button was pressed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        store().pageIndex = c.index;
        EXPECT_EQ(Press(SceneNames::SETTINGS_SCENE, [](SceneLoader& l) { l.ToMainMenu(); }),
                  c.expected);
        const auto& lines = harness.engine().log().Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::to_string(c.index)), lines.end())
            << "the index is logged first";

        // The profile's back button is driven through its own field, separate from pageIndex.
        store().userProfilePageIndex = c.index;
        // The table names the settings scene for an index without a page, but seen from the
        // profile screen staying put means the profile scene. Index 7 thus expects
        // USER_PROFILE_SCENE, while index 2 still expects LEADERBOARD_SCENE.
        std::string_view stay =
            c.expected == SceneNames::SETTINGS_SCENE ? SceneNames::USER_PROFILE_SCENE : c.expected;
        EXPECT_EQ(Press(SceneNames::USER_PROFILE_SCENE,
                        [](SceneLoader& l) { l.ToMainMenuFromProfile(); }),
                  stay);
    }
}

TEST_F(SceneLoaderTest, OpeningTheSettingsOrTheProfileRemembersTheReturnPage) {
    EXPECT_EQ(Press(SceneNames::SHOP_SCENE, [](SceneLoader& l) { l.SettingsMenu(3); }),
              SceneNames::SETTINGS_SCENE);
    // The loader's argument ends up in the store, and ToMainMenu finds its way back from there: 3
    // leads to the shop.
    EXPECT_EQ(store().pageIndex, 3);
    EXPECT_TRUE(harness.Logged("page index: 3"));
    EXPECT_EQ(Press(SceneNames::SETTINGS_SCENE, [](SceneLoader& l) { l.ToMainMenu(); }),
              SceneNames::SHOP_SCENE);

    EXPECT_EQ(Press(SceneNames::LEADERBOARD_SCENE, [](SceneLoader& l) { l.UserProfileMenu(2); }),
              SceneNames::USER_PROFILE_SCENE);
    EXPECT_EQ(store().userProfilePageIndex, 2);
    EXPECT_EQ(
        Press(SceneNames::USER_PROFILE_SCENE, [](SceneLoader& l) { l.ToMainMenuFromProfile(); }),
        SceneNames::LEADERBOARD_SCENE);
}

TEST_F(SceneLoaderTest, ForwardOperationsOpenTheirScenes) {
    const struct {
        const char* operation;
        void (SceneLoader::*press)();
        std::string_view expected;
    } cases[] = {
        {"ToMainMenuBasic", &SceneLoader::ToMainMenuBasic, SceneNames::MAIN_MENU_SCENE},
        {"PlayOffline", &SceneLoader::PlayOffline, SceneNames::MAIN_MENU_SCENE},
        {"playGame", &SceneLoader::playGame, SceneNames::GAME_PLAY_SCENE},
        {"RunnerSelectMenu", &SceneLoader::RunnerSelectMenu, SceneNames::RUNNER_SELECT_SCENE},
        {"ShopMenuSelect", &SceneLoader::ShopMenuSelect, SceneNames::SHOP_SCENE},
        {"LeaderboardSceneSelect", &SceneLoader::LeaderboardSceneSelect,
         SceneNames::LEADERBOARD_SCENE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Pressed from the login scene, which is not among the expected scenes, so an operation
        // that opened nothing would fail the check.
        EXPECT_EQ(Press(SceneNames::LOGIN_SCENE, [&](SceneLoader& l) { (l.*c.press)(); }),
                  c.expected);
    }
}

TEST(SceneNames, OnlyTheFourReturnPagesHaveAScene) {
    EXPECT_EQ(SceneNames::ReturnPage(0), SceneNames::MAIN_MENU_SCENE);
    EXPECT_EQ(SceneNames::ReturnPage(3), SceneNames::SHOP_SCENE);
    // 4 is the first index past the last page, and the answer is an empty optional rather than a
    // default scene.
    EXPECT_FALSE(SceneNames::ReturnPage(4).has_value());
    EXPECT_FALSE(SceneNames::ReturnPage(7).has_value());
}
