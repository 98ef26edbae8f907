#pragma once

#include "economy/PrizeWheel.h"

/// A prize wheel whose spin is the day's claim and whose record goes to the web API base URL.
class DailyRewardManager : public PrizeWheel {
  protected:
    void OnSpinStarted() override;
};
