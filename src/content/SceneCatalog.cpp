/*
 * Ties each scene name to the function that fills that scene. The builders are passed as functions
 * and not called here, so registering creates no objects.
 */
#include "content/SceneCatalog.h"

#include <string>

#include "content/SceneBuilders.h"
#include "engine/Engine.h"

void RegisterScenes(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    // A new scene needs three things: a name in SceneNames, a builder declared in SceneBuilders.h
    // and a line here.
    scenes.Register(std::string(SceneNames::SPLASH_SCENE), BuildSplashScene);
    scenes.Register(std::string(SceneNames::LOGIN_SCENE), BuildLoginScene);
    scenes.Register(std::string(SceneNames::MAIN_MENU_SCENE), BuildMainMenuScene);
    // Both spellings get the same builder, so a change to the run scene reaches callers of either
    // name.
    scenes.Register(std::string(SceneNames::GAMEPLAY_SCENE), BuildGameplayScene);
    scenes.Register(std::string(SceneNames::GAME_PLAY_SCENE), BuildGameplayScene);
    scenes.Register(std::string(SceneNames::GAME_SUMMARY_SCENE), BuildGameSummaryScene);
    scenes.Register(std::string(SceneNames::RUNNER_SELECT_SCENE), BuildRunnerSelectScene);
    scenes.Register(std::string(SceneNames::SHOP_SCENE), BuildShopScene);
    scenes.Register(std::string(SceneNames::LEADERBOARD_SCENE), BuildLeaderboardScene);
    scenes.Register(std::string(SceneNames::SETTINGS_SCENE), BuildSettingsScene);
    scenes.Register(std::string(SceneNames::USER_PROFILE_SCENE), BuildUserProfileScene);
}
