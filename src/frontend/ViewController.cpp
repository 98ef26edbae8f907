/*
 * Tab buttons funnel into one switch that sets the four visibility flags, shows or hides the
 * matching panels from them and informs the runner selection controller. The menu and runner
 * selection controllers are looked up by tag at each use, and a missing one is skipped. Leaving
 * the game is a separate path: confirming starts the record post, whose callbacks either quit or
 * raise the failure message. `isWorking` spans that path from the confirmation until the message
 * is dismissed, and blocks a second post meanwhile.
 */
#include "frontend/ViewController.h"

#include "engine/GameObject.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "frontend/MainMenuController.h"
#include "frontend/RecordPost.h"
#include "frontend/RunnerSelectMenuController.h"
#include "motion/SoundController.h"
#include "online/PlayerRecord.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace

void ViewController::Start() {
    if (exitRetryButton) {
        exitRetryButton->AddListener([this] {
            // Dismissing must come first: it clears `isWorking`, without which the confirmation
            // below would return at once and no new post would start.
            DismissExitMessage();
            YesExitPressed();
        });
    }
    if (exitStayButton) exitStayButton->AddListener([this] { StayInGame(); });
}

MainMenuController* ViewController::Menu() const {
    engine::GameObject* object = engine::GameObject::FindWithTag("ControllerMainMenu");
    return object ? object->GetComponent<MainMenuController>() : nullptr;
}

RunnerSelectMenuController* ViewController::RunnerSelect() const {
    engine::GameObject* object = engine::GameObject::FindWithTag("RunnerSelectController");
    return object ? object->GetComponent<RunnerSelectMenuController>() : nullptr;
}

void ViewController::ShowTab(Tab tab) {
    // The flags are set before the panels because the calls below read them. For the shop, only
    // `isShopVisible` becomes true, so its two objects are shown and the other six hidden.
    isMainMenuVisible = tab == Tab::MainMenu;
    isTopRunnersVisible = tab == Tab::TopRunners;
    isRunnerSelectVisible = tab == Tab::RunnerSelect;
    isShopVisible = tab == Tab::Shop;
    Show(panelMainMenu, isMainMenuVisible);
    Show(bottomMainMenu, isMainMenuVisible);
    Show(panelTopRunner, isTopRunnersVisible);
    Show(bottomTopRunner, isTopRunnersVisible);
    Show(panelRunnerSelect, isRunnerSelectVisible);
    Show(bottomRunnerSelect, isRunnerSelectVisible);
    Show(panelShop, isShopVisible);
    Show(bottomShop, isShopVisible);
    // The top runners' tab leaves last week's list as it was; every other tab hides it.
    if (tab != Tab::TopRunners) Show(panelTopRunnerLastWeek, false);
    if (RunnerSelectMenuController* select = RunnerSelect()) {
        select->showRunners = tab == Tab::RunnerSelect;
        // Set again on every switch to another tab, so the controller finds it true at the next
        // visit.
        if (tab != Tab::RunnerSelect) select->hasNotShownBefore = true;
    }
}

// The menu's calls are toggles, so each runs only if its flag says the overlay is open; an
// unconditional call would open a closed one.
void ViewController::CloseOverlays() {
    MainMenuController* menu = Menu();
    if (!menu) return;
    // Each overlay closes through its own toggle, so its flag, the back buttons and the runner
    // display all follow.
    if (menu->isSettingsVisible) menu->ShowSettingsPanel();
    if (menu->userProfileVisible) menu->ShowUserProfilePanel();
    if (menu->isSpecialPecksVisible) menu->ShowSpecialPecks();
}

void ViewController::OnHomeButtonPressed() {
    if (isMainMenuVisible) return;
    ShowTab(Tab::MainMenu);
}

void ViewController::OnTopRunnerButtonPressed() {
    platform::Services::Of(engine()).analytics->CustomEvent(Constants::CHECK_LEADERBOARD_THIS_WEEK);
    if (isTopRunnersVisible) return;
    ShowTab(Tab::TopRunners);
    CloseOverlays();
}

void ViewController::OnRunnerSelectButtonPressed() {
    if (isRunnerSelectVisible) return;
    ShowTab(Tab::RunnerSelect);
    CloseOverlays();
}

void ViewController::OnShopButtonPressed() {
    if (isShopVisible) return;
    ShowTab(Tab::Shop);
    CloseOverlays();
}

void ViewController::OnExitMenuButtonPressed() {
    Show(panelExitGame, true);
}

void ViewController::CancelOrNoExitPressed() {
    Show(panelExitGame, false);
}

void ViewController::YesExitPressed() {
    // Ignores repeated taps while a post is out or its failure message is still up.
    if (isWorking) return;
    StartCoroutine(UpdatePlayerData());
}

void ViewController::ShowLoadingScreen() {
    Show(savingPlayerDataPanel, isWorking);
}

engine::Task ViewController::UpdatePlayerData() {
    // This function is no coroutine: it hands on the task made below. The flag and panel therefore
    // change during the call itself, before the task is given to `StartCoroutine`.
    isWorking = true;
    ShowLoadingScreen();
    return PostMenuRecord(
        engine(), {responseText, errorMessage, NETWORK_ERROR_TEXT, REFUSED_TEXT},
        [this] { FinishJob(); }, [this](const char* message) { ShowFailure(message); });
}

void ViewController::FinishJob() {
    isWorking = false;
    engine().application().Quit();
    engine().log().Write(online::ReplyForLog(responseText) + "DONE IN FINISH FUNCTION");
}

// Leaves `isWorking` set, so the saving panel stays up behind the message until one of its two
// buttons dismisses it.
void ViewController::ShowFailure(const char* text) {
    if (exitMessageText) exitMessageText->text = text;
    Show(exitMessagePanel, true);
    if (SoundController::instance && GameController::instance &&
        GameController::instance->isSfxOn) {
        SoundController::instance->PlayErrorSound();
    }
}

void ViewController::DismissExitMessage() {
    Show(exitMessagePanel, false);
    // Cleared before the refresh, which reads the flag to decide whether the saving panel shows.
    isWorking = false;
    ShowLoadingScreen();
}

void ViewController::StayInGame() {
    DismissExitMessage();
    CancelOrNoExitPressed();
}
