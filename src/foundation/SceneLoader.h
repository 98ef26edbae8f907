#pragma once

#include "engine/Component.h"

/// The scene changes that buttons ask for; each asks for its scene at once (the engine loads it
/// at the end of the frame).
class SceneLoader : public engine::Component {
  public:
    /// Logs the settings screen's return index and returns to its page; nothing for an index
    /// outside 0 to 3.
    void ToMainMenu();
    /// Returns to the page that opened the profile screen; nothing for an index outside 0 to 3.
    void ToMainMenuFromProfile();
    /// Opens the main menu.
    void ToMainMenuBasic();
    /// Opens the main menu without signing in.
    void PlayOffline();
    /// Opens a run (under the name "GamePlayScene").
    void playGame();
    /// Opens runner selection.
    void RunnerSelectMenu();
    /// Opens the shop.
    void ShopMenuSelect();
    /// Opens the leaderboard.
    void LeaderboardSceneSelect();
    /// Opens the settings, remembering `index` as the page to return to.
    void SettingsMenu(int index);
    /// Opens the profile page, remembering `index` as the page to return to.
    void UserProfileMenu(int index);

  private:
    void ReturnTo(int index);
};
