#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "motion/SoundController.h"
#include "run/GameManager.h"
#include "run/RunSupport.h"

// The end of a run. The settlement into the profile is whole; the two posts to the web API are
// stand-ins until the web API client lands: the record post finishes as a successful post whose
// reply is the profile itself would, and the high-score post only notes that nothing was sent.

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
    // A failed record post lets the player press done again; the run is settled only once.
    if (!profile || runSettled) return;
    runSettled = true;
    int storedHighScore = profile->getHighScore();
    profile->setNoOfAsa(profile->getNoOfAsa() + sessionASACount);
    // Throws already took their coconuts out of the profile; the pickups go in now, so the profile
    // ends with what it held before the run, less the throws, plus the pickups.
    profile->setNoOfCoconut(profile->getNoOfCoconut() + coconutsPickedUp);
    if (sessionScoreCount > storedHighScore) profile->setHighScore(sessionScoreCount);
    profile->setSessionAsaCount(sessionASACount);
    profile->setSessionCoconutCount(sessionCoconutCount);
    profile->setSessionScoreCount(sessionScoreCount);
}

engine::Task GameManager::UpdatePlayer(int callerId, std::string product) {
    isWorking = true;
    co_await engine::NextFrame{};
    responseText.clear();
    engine().log().Write(
        "record post not sent: no web API client in this build; DONE IN FINISH FUNCTION");
    GoToNextSceneAndUpdatePlayerDataFromDB(callerId, product);
}

void GameManager::GoToNextSceneAndUpdatePlayerDataFromDB(int callerId, const std::string& product) {
    if (callerId == 0) engine().time().setTimeScale(1.0f);
    engine().log().Write(responseText + "DONE IN UPDATE PLAYER DATA FUNCTION");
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
    engine().log().Write("high score post not sent: no web API client in this build");
    co_return;
}

void GameManager::FinishHighScoreUpdate() {
    engine().log().Write("Highscore updated");
}
