/*
 * Drives the main menu from the live profile: `Start` binds the buttons, places the runner and
 * writes the counts, and later presses change the overlays, the drawer or the record post.
 * Pressing play runs `StartGame`, then `UpdatePlayerData`, and ends in `FinishJob`, which loads
 * the run, or in `ShowFailure`, which waits for the player. `isWorking` spans that whole path and
 * blocks a second post. The overlay flags decide what the shared settings and back control does
 * next.
 */
#include "frontend/MainMenuController.h"

#include <string>

#include "engine/GameObject.h"
#include "foundation/GameController.h"
#include "foundation/MyEvents.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "frontend/ProfileView.h"
#include "frontend/RecordPost.h"
#include "frontend/RunnerSelectMenuController.h"
#include "frontend/ViewController.h"
#include "motion/SoundController.h"
#include "online/PlayerRecord.h"

namespace {

// An unset scene reference is skipped, so a menu without one of these objects still works.
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Without a `GameController` the music counts as off, so `Start` then stops it.
bool MusicOn() {
    return GameController::instance && GameController::instance->isMusicOn;
}

}  // namespace

void MainMenuController::Start() {
    if (MyEvents* events = MyEvents::current.get()) {
        events->onNewRunnerSelected.Subscribe(*this, [this] { SpawnSpecifiRunner(); });
    }
    auto platform = engine().application().platform();
    if (platform == engine::RuntimePlatform::IPhonePlayer ||
        platform == engine::RuntimePlatform::OSXPlayer) {
        GetGameCenterUserData();
    } else {
        GetPlayUserData();
    }
    if (startGameButton) startGameButton->AddListener([this] { StartGame(); });
    if (retryButton) {
        retryButton->AddListener([this] {
            // Dismissing must come first: it clears `isWorking`, and `StartGame` returns at once
            // while that is set.
            DismissMessagePanel();
            StartGame();
        });
    }
    if (dismissMessageButton) dismissMessageButton->AddListener([this] { DismissMessagePanel(); });
    SpawnSpecifiRunner();
    hidden = true;
    canTouchInventoryButton = true;
    UpdateGameUI();
    if (SoundController::instance) {
        if (MusicOn()) {
            SoundController::instance->PlayBgMusic();
        } else {
            SoundController::instance->StopBgMusic();
        }
    }
}

void MainMenuController::GetPlayUserData() {
    if (const PlayerData* player = PlayerData::instance.get()) {
        ProfileView{textUserName, textUserId, textUserHighScore, imageProfileImage}.ShowTexts(
            *player);
    }
    // Started even without a profile; the texts are written once, while the picture may turn up
    // later.
    StartCoroutine(GetUserImage());
}

void MainMenuController::GetGameCenterUserData() {
    GetPlayUserData();
}

engine::Task MainMenuController::GetUserImage() {
    // Asks once per frame until the picture is shown; when the first call succeeds, no frame is
    // waited.
    ProfileView view{textUserName, textUserId, textUserHighScore, imageProfileImage};
    while (!view.ShowPicture(engine())) co_await engine::NextFrame{};
}

void MainMenuController::UpdateGameUI() {
    if (const PlayerData* player = PlayerData::instance.get()) counters.Show(*player);
}

void MainMenuController::SpawnSpecifiRunner() {
    const PlayerData* player = PlayerData::instance.get();
    // Without a profile, runner 0 is shown.
    selectedRunner = player ? player->getSelectedRunner() : 0;
    if (engine::GameObject* standing = currentRunnerInMainMenu.get()) engine().Destroy(*standing);
    // Cleared before the checks below, so an early return leaves no reference to the runner just
    // destroyed.
    currentRunnerInMainMenu = {};
    engine::GameObject* spot = PlayerObject.get();
    // An index outside the templates leaves the spot empty: with four templates, 0 to 3 place a
    // runner, while -1 and 4 do not. The size is cast to int so that the comparison stays signed.
    if (!spot || selectedRunner < 0 || selectedRunner >= static_cast<int>(runnerPrefabs.size()))
        return;
    const engine::TemplateRef& recipe = runnerPrefabs[static_cast<std::size_t>(selectedRunner)];
    if (!recipe) return;
    currentRunnerInMainMenu =
        &engine().Instantiate(*recipe, spot->transform().position(), spot->transform().rotation());
}

void MainMenuController::InventoryButton() {
    StartCoroutine(Drawer());
}

engine::Task MainMenuController::Drawer() {
    if (!canTouchInventoryButton) co_return;
    canTouchInventoryButton = false;
    // Remembered before `hidden` flips, because the step after the wait still needs the direction
    // of this slide.
    const bool slidingIn = hidden;
    if (slidingIn) {
        Show(inventoryMask, true);
        if (inventoryButtonAnim) inventoryButtonAnim->Play("SlideIn");
        hidden = false;
    } else {
        if (inventoryButtonAnim) inventoryButtonAnim->Play("SlideOut");
        hidden = true;
    }
    co_await engine::WaitForSeconds{DRAWER_SECONDS};
    canTouchInventoryButton = true;
    // The cover goes up before the drawer slides in but comes down only after the slide out has
    // had its 1.2 seconds.
    if (!slidingIn) Show(inventoryMask, false);
}

void MainMenuController::StartGame() {
    // One post at a time: a second press while the first is out would send the record twice.
    if (isWorking) return;
    if (SoundController::instance) SoundController::instance->GameisLoadedTurnOfMusic();
    StartCoroutine(UpdatePlayerData());
}

void MainMenuController::SetBackButtons(bool on) {
    // All four tabs are switched together, so the bottom bar is right whichever tab is showing.
    for (const TabBackButtons& tab : tabButtons) {
        Show(tab.backButtonImg, on);
        Show(tab.backButtonText, on);
        Show(tab.homeButtonImg, !on);
        Show(tab.homeButtonText, !on);
    }
}

RunnerSelectMenuController* MainMenuController::RunnerSelect() const {
    engine::GameObject* object = engine::GameObject::FindWithTag("RunnerSelectController");
    return object ? object->GetComponent<RunnerSelectMenuController>() : nullptr;
}

ViewController* MainMenuController::View() const {
    engine::GameObject* object = engine::GameObject::FindWithTag("ViewController");
    return object ? object->GetComponent<ViewController>() : nullptr;
}

// Called when an overlay closes. Runners are switched on first, then off again if the view
// controller reports the shop, the top runners or the main menu as visible; without a view
// controller they stay on.
void MainMenuController::RestoreRunnerDisplay() {
    RunnerSelectMenuController* select = RunnerSelect();
    if (!select) return;
    select->showRunners = true;
    select->hasNotShownBefore = true;
    const ViewController* view = View();
    if (view && (view->isShopVisible || view->isTopRunnersVisible || view->isMainMenuVisible)) {
        select->showRunners = false;
    }
}

// Doubles as the back control. Special packs are closed first and end the press; otherwise open
// settings close, and an open profile closes in the same press. With only the profile open, the
// middle branch is skipped and the last block closes it. Settings open only when all three flags
// are false.
void MainMenuController::ShowSettingsPanel() {
    if (isSpecialPecksVisible) {
        isSpecialPecksVisible = false;
        Show(specialPecksPanel, false);
        SetBackButtons(false);
        RestoreRunnerDisplay();
        return;
    }
    if (isSettingsVisible) {
        isSettingsVisible = false;
        Show(settingsPanel, false);
        SetBackButtons(false);
        RestoreRunnerDisplay();
    } else if (!userProfileVisible) {
        isSettingsVisible = true;
        Show(settingsPanel, true);
        SetBackButtons(true);
    }
    if (userProfileVisible) {
        RestoreRunnerDisplay();
        Show(userProfilePanel, false);
        SetBackButtons(false);
        userProfileVisible = false;
    }
}

void MainMenuController::ShowUserProfilePanel() {
    if (userProfileVisible) {
        RestoreRunnerDisplay();
        Show(userProfilePanel, false);
        SetBackButtons(false);
        userProfileVisible = false;
    } else {
        Show(userProfilePanel, true);
        SetBackButtons(true);
        userProfileVisible = true;
    }
}

void MainMenuController::ShowSpecialPecks() {
    if (isSpecialPecksVisible) {
        isSpecialPecksVisible = false;
        Show(specialPecksPanel, false);
        SetBackButtons(false);
        RestoreRunnerDisplay();
    } else {
        isSpecialPecksVisible = true;
        Show(specialPecksPanel, true);
        SetBackButtons(true);
    }
}

bool MainMenuController::CloseOverlay() {
    // This guard is needed because `ShowSettingsPanel` would open the settings if nothing were
    // open.
    if (!AnyOverlayOpen()) return false;
    ShowSettingsPanel();
    return true;
}

void MainMenuController::ShowLoadingScreen() {
    Show(startGameLoadingPanel, isWorking);
}

// A plain function that returns the post's task, not a coroutine itself, so `isWorking` and the
// loading panel are set during the call, before the task is handed to `StartCoroutine`.
engine::Task MainMenuController::UpdatePlayerData() {
    isWorking = true;
    ShowLoadingScreen();
    return PostMenuRecord(
        engine(), {responseText, errorMessage, NETWORK_ERROR_TEXT, REFUSED_TEXT},
        [this] { FinishJob(); }, [this](const char* message) { ShowFailure(message); });
}

void MainMenuController::FinishJob() {
    PlayerData* player = PlayerData::instance.get();
    // The null test comes first so that the profile is dereferenced only when it exists; a missing
    // profile ends in the same failure message as an unreadable reply.
    if (!player || !online::ApplyRecordReply(responseText, *player)) {
        // "Success" followed by something that is not a record: nothing of it is applied.
        errorMessage = online::ReplyForLog(responseText);
        engine().log().Write("Not a player record: " + errorMessage);
        ShowFailure(REFUSED_TEXT);
        return;
    }
    // Cleared only on success, so that the `ShowLoadingScreen` call below hides the panel. The
    // failure branch above leaves it set until `DismissMessagePanel`.
    isWorking = false;
    engine().scenes().LoadScene(SceneNames::GAMEPLAY_SCENE);
    ShowLoadingScreen();
    engine().log().Write(online::ReplyForLog(responseText) + "DONE IN FINISH FUNCTION");
}

void MainMenuController::ShowFailure(const char* text) {
    // The loading panel stays up under the message, so nothing else can be pressed until the
    // player has chosen to try again or go back.
    Write(messagePanelText, text);
    Show(messagePanel, true);
    if (SoundController::instance && GameController::instance &&
        GameController::instance->isSfxOn) {
        SoundController::instance->PlayErrorSound();
    }
}

void MainMenuController::DismissMessagePanel() {
    Show(messagePanel, false);
    // Must precede `ShowLoadingScreen`, which copies this flag to the panel; it also lets
    // `StartGame` accept presses again.
    isWorking = false;
    ShowLoadingScreen();
    if (SoundController::instance && MusicOn()) SoundController::instance->PlayBgMusic();
}
