#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// Runs the main menu's main page: the player's name, high score and counts, and the play button,
/// which saves the profile to the web API before the run starts.
class MainMenuController : public engine::Component {
  public:
    /// Scene data: the eleven counter texts (any may be left unset).
    engine::Ref<engine::Text> cowriesText, asaText, featherText, gnutpeelText, superSandalsText,
        divineBroomstickText, coconutText, furaText, phoenixFeatherText, broomstickText,
        calabashText;
    /// Scene data: the profile view's texts.
    engine::Ref<engine::Text> textUserName, textUserId, textUserHighScore;
    /// Scene data: the play button and the panel shown while its record post is in flight.
    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::GameObject> startGameLoadingPanel;
    /// Scene data: the panel that tells why a run did not start, its text and its dismiss button.
    engine::Ref<engine::GameObject> messagePanel;
    engine::Ref<engine::Text> messagePanelText;
    engine::Ref<engine::Button> dismissMessageButton;

    /// The record post is in flight (or failed and its message is still up).
    bool isWorking = false;
    /// The last reply of the record post and the last failure text.
    std::string responseText;
    std::string errorMessage;

    /// Fills the profile view, binds the buttons, writes the counts and starts or stops the menu
    /// music after the music switch.
    void Start() override;

    /// Writes the profile's name, id and high score into the profile view (Play Games).
    void GetPlayUserData();
    /// The same for Game Center.
    void GetGameCenterUserData();
    /// Writes the profile's eleven counts as plain decimal text.
    void UpdateGameUI();
    /// The play button: turns the menu music off and starts the record post (ignored while one
    /// is in flight).
    void StartGame();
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
    void ShowFailure(const char* text);
};
