#include "frontend/MainMenuController.h"

#include <string>

#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "motion/SoundController.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Write(const engine::Ref<engine::Text>& text, int value) {
    Write(text, std::to_string(value));
}

bool MusicOn() {
    return GameController::instance && GameController::instance->isMusicOn;
}

}  // namespace

void MainMenuController::Start() {
    auto platform = engine().application().platform();
    if (platform == engine::RuntimePlatform::IPhonePlayer ||
        platform == engine::RuntimePlatform::OSXPlayer) {
        GetGameCenterUserData();
    } else {
        GetPlayUserData();
    }
    if (startGameButton) startGameButton->AddListener([this] { StartGame(); });
    if (dismissMessageButton) dismissMessageButton->AddListener([this] { DismissMessagePanel(); });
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
    const PlayerData* player = PlayerData::instance.get();
    if (!player) return;
    Write(textUserName, player->getUsername());
    Write(textUserHighScore, player->getHighScore());
    Write(textUserId, player->getPlayerId());
}

void MainMenuController::GetGameCenterUserData() {
    GetPlayUserData();
}

void MainMenuController::UpdateGameUI() {
    const PlayerData* player = PlayerData::instance.get();
    if (!player) return;
    Write(cowriesText, player->getNoOfCowrie());
    Write(asaText, player->getNoOfAsa());
    Write(featherText, player->getNoOfFeatherMagnet());
    Write(gnutpeelText, player->getNoOfGroundnutPeel());
    Write(superSandalsText, player->getNoOfSuperSandals());
    Write(divineBroomstickText, player->getNoOfDivineBroomstick());
    Write(coconutText, player->getNoOfCoconut());
    Write(furaText, player->getNoOfFuraEnergyBoost());
    Write(phoenixFeatherText, player->getNoOfPhoenixFeather());
    Write(broomstickText, player->getNoOfBroomstick());
    Write(calabashText, player->getNoOfCalabashMultiplier());
}

void MainMenuController::StartGame() {
    // One post at a time: a second press while the first is out would send the record twice.
    if (isWorking) return;
    if (SoundController::instance) SoundController::instance->GameisLoadedTurnOfMusic();
    StartCoroutine(UpdatePlayerData());
}

void MainMenuController::ShowLoadingScreen() {
    Show(startGameLoadingPanel, isWorking);
}

engine::Task MainMenuController::UpdatePlayerData() {
    isWorking = true;
    ShowLoadingScreen();
    online::WebApi api(engine());
    auto request = api.PostRecord(api.BaseUrl());
    co_await engine::WaitForRequest{request};

    online::ReplyKind kind = api.Judge(*request);
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request->getError();
        engine().log().Write("Network error" + errorMessage);
        ShowFailure(NETWORK_ERROR_TEXT);
        co_return;
    }
    responseText = request->getText();
    if (kind == online::ReplyKind::Success) {
        FinishJob();
        co_return;
    }
    std::string logged = online::ReplyForLog(responseText);
    engine().log().Write(logged);
    if (kind != online::ReplyKind::Returning) errorMessage = logged;
    ShowFailure(REFUSED_TEXT);
}

void MainMenuController::FinishJob() {
    PlayerData* player = PlayerData::instance.get();
    if (!player || !online::ApplyRecordReply(responseText, *player)) {
        // "Success" followed by something that is not a record: nothing of it is applied.
        errorMessage = online::ReplyForLog(responseText);
        engine().log().Write("Not a player record: " + errorMessage);
        ShowFailure(REFUSED_TEXT);
        return;
    }
    isWorking = false;
    engine().scenes().LoadScene(SceneNames::GAMEPLAY_SCENE);
    ShowLoadingScreen();
    engine().log().Write(online::ReplyForLog(responseText) + "DONE IN FINISH FUNCTION");
}

void MainMenuController::ShowFailure(const char* text) {
    // The loading panel stays up under the message, so nothing else can be pressed until the
    // player has read it.
    Write(messagePanelText, text);
    Show(messagePanel, true);
    if (SoundController::instance && GameController::instance &&
        GameController::instance->isSfxOn) {
        SoundController::instance->PlayErrorSound();
    }
}

void MainMenuController::DismissMessagePanel() {
    Show(messagePanel, false);
    isWorking = false;
    ShowLoadingScreen();
    if (SoundController::instance && MusicOn()) SoundController::instance->PlayBgMusic();
}
