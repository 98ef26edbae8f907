/*
 * Settles the audio after a run and fills the result screen once, on Start; the figures are not
 * refreshed afterwards. Each singleton and widget is tested first, so a missing one costs only its
 * own part.
 */
#include "motion/SummaryController.h"

#include <string>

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
        SoundController::instance->StopGameplaySound();
        if (GameController::instance && GameController::instance->isMusicOn) SoundController::instance->PlayBgMusic();
    }
    if (PlayerData* player = PlayerData::instance.get()) {
        Show(cowryText, player->getNoOfCowrie());
        Show(asaText, player->getNoOfAsa());
        Show(sessionAsaText, player->getSessionAsaCount());
        Show(sessionScoreText, player->getSessionScoreCount());
    }
    if (playAgainButton) playAgainButton->AddListener([this] { PlayAgain(); });
}

void SummaryController::PlayAgain() {
    // Done before the scene change because the sound player outlives the scene, so the menu music
    // would otherwise carry on into the run.
    if (SoundController::instance) SoundController::instance->GameisLoadedTurnOfMusic();
    engine().scenes().LoadScene("GamePlayScene");
}
