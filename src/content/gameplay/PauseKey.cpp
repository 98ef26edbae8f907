#include "content/gameplay/PauseKey.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "run/GameManager.h"

void PauseKey::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) return;
    GameManager* run = GameManager::instance.get();
    if (!run || run->isBare() || GameManager::playerHasDied) return;
    if (!GameManager::gamePaused || run->isCountingDown()) {
        run->PauseGame();
        return;
    }
    // The key steps back one panel: from the quit question to the pause menu, from there to the
    // run. A purchase message waits for its own button.
    auto open = [](const engine::Ref<engine::GameObject>& panel) {
        return panel && panel->activeSelf();
    };
    if (open(run->purchaseSuccessPanel)) return;
    if (open(run->sureToQuitPanel)) {
        run->DoNoQuit();
        return;
    }
    run->ResumeWithCountdown();
}
