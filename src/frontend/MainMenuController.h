#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CounterWidgets.h"

class RunnerSelectMenuController;
class ViewController;

/// The home and back buttons of one tab's bottom bar, each a picture and a text: the home pair
/// shows while no overlay is open, the back pair while one is.
struct TabBackButtons {
    engine::Ref<engine::GameObject> homeButtonImg, homeButtonText, backButtonImg, backButtonText;
};

/// Runs the main menu: the counters, the runner standing in the scene, the profile view, the
/// inventory drawer, the three overlays (settings, profile, special packs) and the play button,
/// which saves the profile to the web API before the run starts.
class MainMenuController : public engine::Component {
  public:
    /// Seconds the drawer's slide takes; taps meanwhile are ignored.
    static constexpr double DRAWER_SECONDS = 1.2;

    /// Scene data: the eleven counter texts, one per held kind (any may be left unset).
    CounterWidgets counters;
    /// Scene data: the drawer's animation states ("SlideIn", "SlideOut") and its cover.
    engine::Ref<engine::Animator> inventoryButtonAnim;
    engine::Ref<engine::GameObject> inventoryMask;
    /// Scene data: the profile view.
    engine::Ref<engine::Text> textUserName, textUserId, textUserHighScore;
    engine::Ref<engine::Image> imageProfileImage;
    /// Scene data: the play button and the panel shown while its record post is out.
    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::GameObject> startGameLoadingPanel;
    /// Scene data: where the runner stands, and the runner templates by runner index.
    engine::Ref<engine::GameObject> PlayerObject;
    std::vector<engine::TemplateRef> runnerPrefabs;
    /// Scene data: the home and back buttons of the four tabs' bottom bars (main, top runners,
    /// runner selection, shop).
    std::array<TabBackButtons, 4> tabButtons;
    /// Scene data: the three overlays.
    engine::Ref<engine::GameObject> settingsPanel, userProfilePanel, specialPecksPanel;
    /// Scene data: the panel that tells why a run did not start, its text, and its buttons to try
    /// again and to go back to the menu.
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::Text> messagePanelText;
    engine::Ref<engine::Button> retryButton, dismissMessageButton;

    /// The drawer is closed.
    bool hidden = true;
    /// The drawer takes a tap (not during a slide).
    bool canTouchInventoryButton = true;
    /// Which overlay is open; runner selection reads the first two every frame.
    bool isSettingsVisible = false;
    bool userProfileVisible = false;
    bool isSpecialPecksVisible = false;
    /// The profile's runner when the runner standing in the menu was placed.
    int selectedRunner = 0;
    /// The runner standing in the menu.
    engine::Ref<engine::GameObject> currentRunnerInMainMenu;
    /// The record post is out (or failed and its message is still up).
    bool isWorking = false;
    /// The last reply of the record post and the last failure text.
    std::string responseText;
    std::string errorMessage;

    /// Follows the new-runner event, fills the profile view, binds the buttons, places the runner,
    /// writes the counts and starts or stops the menu music after the music switch.
    void Start() override;

    /// Writes the profile's name, id and high score into the profile view and starts looking for
    /// the player's picture (Play Games).
    void GetPlayUserData();
    /// The same for Game Center.
    void GetGameCenterUserData();
    /// Writes the profile's eleven counts as plain decimal text.
    void UpdateGameUI();
    /// Replaces the runner standing in the menu with the profile's selected runner.
    void SpawnSpecifiRunner();
    /// The drawer button: slides the drawer in or out unless a slide is under way.
    void InventoryButton();
    /// The play button: turns the menu music off and starts the record post (ignored while one
    /// is out).
    void StartGame();
    /// The settings button: opens the settings when nothing is open, else closes what is open.
    void ShowSettingsPanel();
    /// Opens or closes the profile overlay.
    void ShowUserProfilePanel();
    /// Opens or closes the special packs overlay.
    void ShowSpecialPecks();
    /// Closes whichever overlay is open; false when none was.
    bool CloseOverlay();
    /// True while any overlay is open.
    bool AnyOverlayOpen() const {
        return isSettingsVisible || userProfileVisible || isSpecialPecksVisible;
    }
    /// Shows the loading panel exactly while `isWorking` is set.
    void ShowLoadingScreen();
    /// The record post's success: applies the reply to the profile and opens the run.
    void FinishJob();
    /// Hides the failure message and gives the menu back to the player.
    void DismissMessagePanel();
    /// The record post to "player_update.php" as a resumable task.
    engine::Task UpdatePlayerData();

    /// The message when the record post could not reach the server.
    static constexpr const char* NETWORK_ERROR_TEXT =
        "Unable to start the run!\nPlease check your internet connection";
    /// The message when the server did not accept the record post.
    static constexpr const char* REFUSED_TEXT = "Unable to start the run!\nPlease try again.";

  private:
    engine::Task Drawer();
    engine::Task GetUserImage();
    void SetBackButtons(bool on);
    void RestoreRunnerDisplay();
    void ShowFailure(const char* text);
    RunnerSelectMenuController* RunnerSelect() const;
    ViewController* View() const;
};
