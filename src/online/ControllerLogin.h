#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PlayerData;

/// Runs the sign-in scene: signs the player in through the platform's game service, asks the web
/// API to create the player record or return the stored one, fills the profile and opens the menu.
class ControllerLogin : public engine::Component {
  public:
    ControllerLogin();

    /// The create request's values, in record order; sign-in sets the first three.
    std::string createPlayerId;
    std::string createUsername;
    std::string createPlayerLoginType;
    int createHighScore = 0;
    int createPlayerRank = 1000;
    int createSelectedRunner = 1;
    int createNoOfAsa = 0, createNoOfCoconut = 0, createNoOfSuperSandals = 0,
        createNoOfCalabash = 0, createNoOfFeather = 0, createNoOfFura = 0,
        createNoOfGroundnutPeel = 0, createNoOfCowrie = 0, createNoOfBroomstick = 0,
        createNoOfDivineBroomstick = 0, createNoOfPhoenixFeather = 0;
    int createUpgradeLevelSuperSandals = 0, createUpgradeLevelFeather = 0,
        createUpgradeLevelBroomstick = 0, createUpgradeLevelCalabash = 0,
        createUpgradeLevelGroundnutPeel = 0, createUpgradeLevelDivineBroomstick = 0,
        createUpgradeLevelPhoenixFeather = 0;
    int createCurrentEnvironment = 0;

    /// The web API base URL, read on creation.
    std::string rootURL;
    /// A create request is in flight.
    bool isWorking = false;
    /// The create request of the current sign-in has been started.
    bool isLoggedIn = false;
    /// The player logged out: the sign-in waits for their tap, even where the platform is still
    /// signed in.
    bool waitsForTap = false;
    /// The last reply and the last network failure text.
    std::string responseText;
    std::string errorMessage;

    /// Scene data.
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> errorPanel;
    engine::Ref<engine::Text> errorPanelText;
    engine::Ref<engine::Button> dismissErrorButton;
    engine::Ref<engine::Button> ButtonPlayGames;
    engine::Ref<engine::Button> ButtonGameCenter;
    engine::Ref<engine::GameObject> PlayGamesUI;
    engine::Ref<engine::GameObject> GameCenterUI;
    engine::Ref<engine::GameObject> playerdataObject;
    /// The panel shown when the server refuses the record because this device lacks its key, with
    /// the ways on (a new player, where the platform allows one; stopping, on desktop).
    engine::Ref<engine::GameObject> protectedPanel;
    engine::Ref<engine::Text> protectedPanelText;
    engine::Ref<engine::Button> newPlayerButton;
    engine::Ref<engine::Button> stopButton;
    engine::Ref<engine::Button> dismissProtectedButton;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// First launch stores "isFirstTime" and waits for a tap; later launches sign in by themselves
    /// unless the player logged out.
    void isTheGameStartedForTheFirstTime();
    /// Remembers (across launches) that the player logged out, so that the next sign-in waits for
    /// their tap.
    static void NoteLoggedOut(engine::Engine& engine);
    /// Signs in through Play Games (on desktop, the local player identity stands in for it).
    void PlayGamesLogin();
    /// Signs in through Game Center.
    void GameCenterLogin();
    /// Shows the loading panel exactly while a request is in flight.
    void ShowLoading();
    /// Hides the error panel.
    void DisMissErrorPanel();
    /// Applies the create reply to the profile and opens the main menu.
    void GoToMainMenu();
    /// The create request as a resumable task.
    engine::Task CreatePlayer();
    /// Starts over as a new player with a new local identity (where the platform allows it).
    void StartAsNewPlayer();
    /// Ends the game from the protected-record panel.
    void Stop();

    /// The stored setting that says the player logged out.
    static constexpr const char* LOGGED_OUT_KEY = "loggedOut";

    /// The error panel's text when the network is down.
    static constexpr const char* NETWORK_ERROR_TEXT =
        "Unable to login!\nPlease check your network connection and try again";
    /// The error panel's text when the server's reply is not a player record.
    static constexpr const char* BAD_REPLY_TEXT =
        "Unable to login!\nThe server's reply was not understood. Please try again";
    /// The protected-record panel's text.
    static constexpr const char* PROTECTED_TEXT =
        "This player's record is protected and this device does not hold its key";
    /// The error panel's text when the player's key cannot be stored on this device.
    static constexpr const char* KEY_NOT_KEPT_TEXT =
        "Unable to login!\nThis device could not store the player's key. Check that the game's "
        "data folder can be written";
    /// The error panel's text when no new player could be made.
    static constexpr const char* NEW_PLAYER_FAILED_TEXT =
        "Unable to start as a new player!\nCheck that the game's data folder can be written";

  private:
    void SignIn(const char* loginType);
    void ShowError(const char* text);
    void ShowProtected();
    void StopWorking();
    engine::Ref<PlayerData> player;
};
