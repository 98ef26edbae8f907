/*
 * Polls the audio source each frame and starts a random clip when it is silent and effects are on.
 */
#include "motion/MainMenuMonkey.h"

#include "engine/Engine.h"
#include "foundation/GameController.h"

void MainMenuMonkey::Update() {
    if (!GameController::instance || !GameController::instance->isSfxOn) return;
    if (myAudio && !myAudio->isPlaying()) PlayMonkeyChatteringSounds();
}

void MainMenuMonkey::PlayMonkeyChatteringSounds() {
    // An empty list must stop here, before an index is drawn.
    if (!myAudio || monkeyChatteringSounds.empty()) return;
    const int pick = engine().random().Range(0, static_cast<int>(monkeyChatteringSounds.size()));
    myAudio->PlayOneShot(monkeyChatteringSounds[static_cast<std::size_t>(pick)]);
}
