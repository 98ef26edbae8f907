/*
 * Pauses the run when the game leaves the screen and brings it back through a counted delay.
 * Pausing sets the time scale to 0; resuming hides the pause panel, shows 3, 2, 1 and only then
 * calls ResumeGame. countingDown keeps a second countdown from starting, while countdownRun tells
 * a waiting one whether it is still current.
 */
#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "motion/RunSupport.h"
#include "run/GameManager.h"

using runsupport::Show;

void GameManager::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus || bare || playerHasDied) return;
    // A pause already in place is left alone, but one that is counting down is paused afresh.
    if (gamePaused && !countingDown) return;
    PauseGame();
    // No frame runs in the background, so time must stand still before the first one back.
    engine().time().setTimeScale(0.0f);
    engine().log().Write("The run paused as the game left the screen");
}

void GameManager::ResumeWithCountdown() {
    if (countingDown || !gamePaused || playerHasDied) return;
    countingDown = true;
    Show(pausePanel, false);
    StartCoroutine(ResumeCountdown(countdownRun));
}

engine::Task GameManager::ResumeCountdown(int run) {
    for (int number = 3; number >= 1; --number) {
        if (engine::Text* text = resumeCountdownText.get()) {
            text->text = std::to_string(number);
            text->gameObject().SetActive(true);
        }
        co_await engine::WaitForSecondsRealtime{COUNTDOWN_STEP_SECONDS};
        // A changed counter ends this countdown without hiding the number or clearing
        // countingDown, so whatever changes it must settle both.
        if (run != countdownRun) co_return;
    }
    if (resumeCountdownText) resumeCountdownText->gameObject().SetActive(false);
    countingDown = false;
    ResumeGame();
}

void GameManager::SetRunnerFallen(bool fallen) {
    engine::GameObject* runner = playerObject.get();
    engine::Animator* animator =
        runner ? runner->GetComponentInChildren<engine::Animator>() : nullptr;
    if (animator) animator->SetBool(Constants::START_DIE, fallen);
}
