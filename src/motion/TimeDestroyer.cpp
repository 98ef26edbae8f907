/*
 * Registers a removal call by name; one that arrives while the run is Dead is dropped, not
 * postponed.
 */
#include "motion/TimeDestroyer.h"

#include "engine/Engine.h"
#include "run/GameManager.h"

TimeDestroyer::TimeDestroyer() {
    RegisterCall("DestroyObject", &TimeDestroyer::DestroyObject);
}

void TimeDestroyer::DestroyObject() {
    if (GameManager::Instance().getGameState() == GameState::Dead) return;
    engine().Destroy(gameObject());
}
