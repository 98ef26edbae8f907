/*
 * Marks the claim when the spin starts, before its prize is known.
 */
#include "economy/DailyRewardManager.h"

#include "economy/DailyRewardSettings.h"

void DailyRewardManager::OnSpinStarted() {
    engine().settings().SetString(DailyRewardSettings::TIMER, DailyRewardSettings::STANDBY);
}
