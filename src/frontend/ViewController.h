#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MainMenuController;
class RunnerSelectMenuController;

/// Switches the main menu's four tabs (main page, top runners, runner selection, shop) with their
/// bottom bars, closes the overlays a tab change leaves behind, and runs the exit question, which
/// saves the profile before the game quits.
class ViewController : public engine::Component {
  public:
    /// Which tab shows; exactly one is set.
    bool isMainMenuVisible = true;
    bool isTopRunnersVisible = false;
    bool isRunnerSelectVisible = false;
    bool isShopVisible = false;

    /// Scene data: the tabs' pages and bottom bars.
    engine::Ref<engine::GameObject> panelMainMenu, panelTopRunner, panelTopRunnerLastWeek,
        panelRunnerSelect, panelShop;
    engine::Ref<engine::GameObject> bottomMainMenu, bottomTopRunner, bottomRunnerSelect, bottomShop;
    /// Scene data: the exit question and the panel shown while the exit post is out.
    engine::Ref<engine::GameObject> panelExitGame, savingPlayerDataPanel;
    /// Scene data: the overlays (the same panels the main menu controller opens and closes).
    engine::Ref<engine::GameObject> settingsPanel, profilePanel, specialPecksPanel;
    /// Scene data: the panel that tells why the profile was not saved, its text, and its buttons
    /// to try again and to stay in the game.
    engine::Ref<engine::GameObject> exitMessagePanel;
    engine::Ref<engine::Text> exitMessageText;
    engine::Ref<engine::Button> exitRetryButton, exitStayButton;

    /// The exit post is out (or failed and its message is still up).
    bool isWorking = false;
    /// The last reply of the exit post and the last failure text.
    std::string responseText;
    std::string errorMessage;

    /// Binds the exit message's buttons.
    void Start() override;

    /// The main page's tab.
    void OnHomeButtonPressed();
    /// The top runners' tab (records its analytics event even when it already shows).
    void OnTopRunnerButtonPressed();
    /// The runner selection tab.
    void OnRunnerSelectButtonPressed();
    /// The shop's tab.
    void OnShopButtonPressed();
    /// True while the runner selection tab shows.
    bool getIsRunnerPanelActive() const { return isRunnerSelectVisible; }

    /// The exit button: asks whether to quit.
    void OnExitMenuButtonPressed();
    /// "No": closes the question.
    void CancelOrNoExitPressed();
    /// "Yes": saves the profile, then quits.
    void YesExitPressed();
    /// Shows the saving panel exactly while `isWorking` is set.
    void ShowLoadingScreen();
    /// The exit post's success: quits.
    void FinishJob();
    /// Hides the exit failure message, back to the exit question.
    void DismissExitMessage();
    /// The failure message's STAY: closes it and the exit question, and gives the menu back.
    void StayInGame();
    /// The record post before quitting, as a resumable task.
    engine::Task UpdatePlayerData();

    /// The messages when the exit post could not reach the server or was refused.
    static constexpr const char* NETWORK_ERROR_TEXT =
        "Your progress could not be saved.\nPlease check your internet connection";
    static constexpr const char* REFUSED_TEXT =
        "Your progress could not be saved.\nPlease try again.";

  private:
    enum class Tab { MainMenu, TopRunners, RunnerSelect, Shop };

    void ShowTab(Tab tab);
    void CloseOverlays();
    void ShowFailure(const char* text);
    MainMenuController* Menu() const;
    RunnerSelectMenuController* RunnerSelect() const;
};
