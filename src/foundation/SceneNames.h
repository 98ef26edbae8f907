#pragma once

#include <optional>
#include <string_view>

/// The names under which scenes are loaded, spelled once.
class SceneNames {
  public:
    /// The first scene of the game, showing the splash (no load names it).
    static constexpr std::string_view SPLASH_SCENE = "SplashScene";
    /// Sign-in.
    static constexpr std::string_view LOGIN_SCENE = "LoginScene";
    /// The main menu.
    static constexpr std::string_view MAIN_MENU_SCENE = "MainMenuScene";
    /// A run.
    static constexpr std::string_view GAMEPLAY_SCENE = "GameplayScene";
    /// The same run scene under its second name.
    static constexpr std::string_view GAME_PLAY_SCENE = "GamePlayScene";
    /// The run summary.
    static constexpr std::string_view GAME_SUMMARY_SCENE = "GameSummaryScene";
    /// Runner selection.
    static constexpr std::string_view RUNNER_SELECT_SCENE = "RunnerSelectScene";
    /// The shop.
    static constexpr std::string_view SHOP_SCENE = "ShopScene";
    /// The weekly leaderboard.
    static constexpr std::string_view LEADERBOARD_SCENE = "LeaderboardScene";
    /// Settings.
    static constexpr std::string_view SETTINGS_SCENE = "SettingsScene";
    /// The player's profile page.
    static constexpr std::string_view USER_PROFILE_SCENE = "UserProfileScene";

    /// The scene a back button returns to for a return-page index (0 main menu, 1 runner
    /// selection, 2 leaderboard, 3 shop); none for any other index.
    static constexpr std::optional<std::string_view> ReturnPage(int index) {
        switch (index) {
            case 0:
                return MAIN_MENU_SCENE;
            case 1:
                return RUNNER_SELECT_SCENE;
            case 2:
                return LEADERBOARD_SCENE;
            case 3:
                return SHOP_SCENE;
            default:
                return std::nullopt;
        }
    }
};
