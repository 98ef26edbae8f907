/*
 * Runs the inventory slide as a coroutine; one flag turns taps away while it runs, and the other
 * decides which way the next accepted tap goes.
 */
#include "motion/GameplayController.h"

#include "engine/Engine.h"

void GameplayController::Start() {
    hidden = true;
    canTouchInventoryButton = true;
}

void GameplayController::InventoryButton() {
    StartCoroutine(Slide());
}

engine::Task GameplayController::Slide() {
    if (!canTouchInventoryButton) co_return;
    canTouchInventoryButton = false;
    if (hidden) {
        if (engine::GameObject* mask = inventoryMask.get()) mask->SetActive(true);
        if (engine::Animator* button = inventoryButtonAnim.get()) button->Play("SlideIn");
        hidden = false;
        co_await engine::WaitForSeconds{SLIDE_SECONDS};
        canTouchInventoryButton = true;
    } else {
        if (engine::Animator* button = inventoryButtonAnim.get()) button->Play("SlideOut");
        hidden = true;
        co_await engine::WaitForSeconds{SLIDE_SECONDS};
        canTouchInventoryButton = true;
        // The mask is switched off only after the wait, so it stays active for the whole slide
        // out, just as it does for the slide in.
        if (engine::GameObject* mask = inventoryMask.get()) mask->SetActive(false);
    }
}
