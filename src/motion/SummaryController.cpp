/*
 * Start fills the end-of-run screen once from the shared player data, after switching the sound
 * over, and then leaves control to the two button listeners, which each load another scene. The
 * sound, game and player singletons are tested before use, so the buttons are still bound when one
 * of them is absent.
 */
#include "motion/SummaryController.h"

#include <string>

#include "engine/GameObject.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "motion/SoundController.h"

namespace {
void Show(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

void SummaryController::Start() {
    if (SoundController::instance) {
        // The run's sound stops even when the music setting is off; only the menu music depends on
        // that setting.
        SoundController::instance->StopGameplaySound();
        if (GameController::instance && GameController::instance->isMusicOn)
            SoundController::instance->PlayBgMusic();
    }
    if (PlayerData* player = PlayerData::instance.get()) {
        Show(cowryText, player->getNoOfCowrie());
        Show(asaText, player->getNoOfAsa());
        Show(sessionAsaText, player->getSessionAsaCount());
        Show(sessionScoreText, player->getSessionScoreCount());
        Show(sessionCoconutText, player->getSessionCoconutCount());
        // The run's end raised the high score to this run's score when it beat it.
        const bool best = player->getSessionScoreCount() > 0 &&
                          player->getSessionScoreCount() >= player->getHighScore();
        // A score of 0 hides the mark even if the high score is 0 too. With a high score of 120, a
        // run of 120 shows it and one of 119 hides it.
        if (newBestMark) newBestMark->SetActive(best);
    }
    if (playAgainButton) playAgainButton->AddListener([this] { PlayAgain(); });
    if (mainMenuButton) mainMenuButton->AddListener([this] { ToMainMenu(); });
}

void SummaryController::ToMainMenu() {
    engine().scenes().LoadScene("MainMenuScene");
}

void SummaryController::PlayAgain() {
    if (SoundController::instance) SoundController::instance->GameisLoadedTurnOfMusic();
    engine().scenes().LoadScene("GamePlayScene");
}
