/*
 * Removes the component's own object when the registered call runs; having no current run counts
 * as not dead.
 */
#include "motion/TimeDestroyer.h"

#include "engine/Engine.h"
#include "motion/RunStatus.h"

TimeDestroyer::TimeDestroyer() {
    RegisterCall("DestroyObject", &TimeDestroyer::DestroyObject);
}

void TimeDestroyer::DestroyObject() {
    const RunStatus* run = RunStatus::Current();
    if (run && run->getGameState() == GameState::Dead) return;
    engine().Destroy(gameObject());
}
