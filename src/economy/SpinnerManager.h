#pragma once

#include "economy/PrizeWheel.h"
#include "engine/ui/Image.h"

/// A prize wheel whose spin is the day's claim and whose record goes to the secondary base URL;
/// it shows the prize in the counters and closes its reward panel before the post.
class SpinnerManager : public PrizeWheel {
  public:
    /// Scene data: the panel the wheel sits on.
    engine::Ref<engine::GameObject> dailyRewardsPanel;
    /// Scene data, not read: a progress bar and a reward count.
    engine::Ref<engine::Image> progress;
    int RewardToEarn = 1;

  protected:
    void OnSpinStarted() override;
    bool ClosesBeforePost() const override { return true; }
    std::string PostBaseUrl() override;
};
