#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "run/GameManager.h"

using runsupport::SetText;

// The end of a run: the run is settled into the profile, then the whole record and the run's score
// go to the web API; the summary opens once the record is stored.

void GameManager::DoDone() {
    runsupport::PlayEffect(&SoundController::PlayEndGameSound);
    SettleRun();
    DoFuraPickup(false);
    DoCalabashPickup(false);
    DoFeatherPickup(false);
    if (groundnutPeelActive) DoGroundnutPeelPickup(false);
    if (kittoActive) DoKittoPickup(false);
    if (broomstickActive) CancelBroomstickEffect();
    StartCoroutine(UpdatePlayer(0, ""));
    StartCoroutine(UpdateHighScore());
}

void GameManager::SettleRun() {
    PlayerData* profile = runsupport::Profile();
    if (!profile) return;
    int storedHighScore = profile->getHighScore();
    // A failed record post lets the player press done again, or revive and play on first: each
    // press adds only what the run earned since the last one.
    profile->setNoOfAsa(profile->getNoOfAsa() + sessionASACount - settledAsa);
    settledAsa = sessionASACount;
    // Throws already took their coconuts out of the profile; the pickups go in now, so the profile
    // ends with what it held before the run, less the throws, plus the pickups.
    profile->setNoOfCoconut(profile->getNoOfCoconut() + coconutsPickedUp - settledCoconuts);
    settledCoconuts = coconutsPickedUp;
    if (sessionScoreCount > storedHighScore) profile->setHighScore(sessionScoreCount);
    profile->setSessionAsaCount(sessionASACount);
    profile->setSessionCoconutCount(sessionCoconutCount);
    profile->setSessionScoreCount(sessionScoreCount);
}

engine::Task GameManager::UpdatePlayer(int callerId, std::string product) {
    isWorking = true;
    if (callerId == 0) SetText(gameOverMessageText, std::string(SAVING_RUN));
    online::WebApi api(engine());
    auto request = api.PostRecord(api.BaseUrl());
    co_await engine::WaitForRequest{request};
    online::ReplyKind kind = api.Judge(*request);
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request->getError();
        if (callerId == 0) SetText(gameOverMessageText, std::string(SERVER_UNREACHABLE));
        co_return;
    }
    responseText = request->getText();
    engine().log().Write(online::ReplyForLog(responseText));
    if (kind == online::ReplyKind::Success) {
        GoToNextSceneAndUpdatePlayerDataFromDB(callerId, product);
    } else if (kind != online::ReplyKind::Returning) {
        errorMessage = responseText;
    }
    if (callerId == 0 && kind != online::ReplyKind::Success)
        SetText(gameOverMessageText, std::string(RUN_NOT_SAVED));
}

void GameManager::GoToNextSceneAndUpdatePlayerDataFromDB(int callerId, const std::string& product) {
    PlayerData* profile = runsupport::Profile();
    // A "Success" that is not a whole record is treated as a failed post: nothing is applied and
    // the player stays where a failed post leaves them, free to press done again.
    if (!profile || !online::ApplyRecordReply(responseText, *profile)) {
        errorMessage = responseText;
        engine().log().Write("The record reply could not be read: " +
                             online::ReplyForLog(responseText));
        if (callerId == 0) SetText(gameOverMessageText, std::string(RUN_NOT_SAVED));
        return;
    }
    if (callerId == 0) engine().time().setTimeScale(1.0f);
    engine().log().Write(online::ReplyForLog(responseText) + "DONE IN UPDATE PLAYER DATA FUNCTION");
    if (callerId == 0) {
        isWorking = false;
        engine().scenes().LoadScene(SceneNames::GAME_SUMMARY_SCENE);
    } else if (callerId == 1) {
        runsupport::SetText(purchaseSuccessPanelText, product + " Purchase\nSuccessful!");
        runsupport::Show(purchaseSuccessPanel, true);
        UpdateScoresText();
    }
}

engine::Task GameManager::UpdateHighScore() {
    isWorkingHighScore = true;
    PlayerData* profile = runsupport::Profile();
    if (!profile) co_return;
    std::vector<engine::WebField> form{{"player_id", profile->getPlayerId()},
                                       {"username", profile->getUsername()},
                                       {"player_login_type", profile->getPlayerLoginType()},
                                       {"player_has_gotten_reward", "0"},
                                       {"high_score", std::to_string(sessionScoreCount)}};
    online::WebApi api(engine());
    auto request = api.Post(api.BaseUrl(), "highscore_update_fetch_two.php", std::move(form),
                            profile->getPlayerId());
    co_await engine::WaitForRequest{request};
    online::ReplyKind kind = api.Judge(*request);
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessageHighScore = request->getError();
        co_return;
    }
    responseTextHighScore = request->getText();
    engine().log().Write(responseTextHighScore);
    if (kind == online::ReplyKind::Success) {
        FinishHighScoreUpdate();
    } else if (kind != online::ReplyKind::Returning) {
        errorMessageHighScore = responseTextHighScore;
    }
}

void GameManager::FinishHighScoreUpdate() {
    engine().log().Write("Highscore updated");
}
