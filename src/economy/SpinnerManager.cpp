/*
 * Marks the daily timer setting as standby when a spin starts, and supplies the post's base URL.
 */
#include "economy/SpinnerManager.h"

#include "economy/DailyRewardSettings.h"
#include "online/WebApi.h"

void SpinnerManager::OnSpinStarted() {
    engine().settings().SetString(DailyRewardSettings::TIMER, DailyRewardSettings::STANDBY);
}

std::string SpinnerManager::PostBaseUrl() {
    return online::WebApi(engine()).SecondaryBaseUrl();
}
