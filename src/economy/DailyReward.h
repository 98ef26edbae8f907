#pragma once

#include <chrono>
#include <glm/glm.hpp>
#include <string>

#include "economy/PrizeWheel.h"
#include "engine/ui/Image.h"

/// The main menu's daily reward: a free spin of its wheel once per server day, or again after a
/// cooldown within the day. Whether it is offered is decided by the server's clock; a progress
/// bar runs down on the frame clock meanwhile, and asks the server again when it reaches zero,
/// so a changed device clock gains nothing. The component sits on the wheel it spins.
class DailyReward : public PrizeWheel {
  public:
    /// Scene data: the claim button and its label ("CLAIM REWARD", "NOT READY", "Checking the
    /// time").
    engine::Ref<engine::Text> timeLabel;
    engine::Ref<engine::Button> timerButton;
    /// Scene data: the progress bar, full at a claim and empty when the cooldown is over.
    engine::Ref<engine::Image> _progress;
    /// Scene data: the cooldown.
    int hours = 6, minutes = 0, seconds = 0;

    /// The cooldown has run out (or was found complete).
    bool _timerComplete = false;
    /// A cooldown is running and the progress bar moves.
    bool _timerIsReady = false;
    /// The server's time of day of the claim, the cooldown, and what was left of it at the last
    /// check.
    std::chrono::seconds _startTime{0}, _endTime{0}, _remainingTime{0};
    /// The progress bar's fill.
    float _value = 1.0f;
    /// The number of rewards a claim writes to the log.
    int RewardToEarn = 1;
    std::string reward;
    /// Scene data: the wheel's panel, moved on screen while the reward is offered.
    engine::Ref<engine::GameObject> dailyRewardPanel;
    /// True exactly while the reward is offered.
    bool canWatchAdsOnMainMenu = false;
    /// Anchored positions of the spin button and the wheel's panel, offered and withheld.
    glm::vec3 spinButtonMainPos{2.0f, -183.0f, 0.0f};
    glm::vec3 spinButtonHiddenPos{-1500.0f, -183.0f, 0.0f};
    glm::vec3 rewardSpinnerMainPos{1.239014f, 19.52783f, 0.0f};
    glm::vec3 rewardSpinnerHiddenPos{-1500.0f, 19.52783f, 0.0f};
    /// Scene data: the menu's tap-to-start prompt, hidden while the wheel is shown.
    engine::Ref<engine::GameObject> tapToStart;

    /// Offers the reward at once on a device that never claimed it; otherwise asks the server.
    void Start() override;
    /// Turns the wheel, and runs the progress bar down while a cooldown runs.
    void Update() override;

    /// The claim: marks it and asks the server for its time, which starts the cooldown.
    void rewardClicked();
    /// True exactly while the reward is offered.
    bool GetCanWatchAdsOnMainMenu() const { return canWatchAdsOnMainMenu; }
    /// The claim button: opens the wheel while the reward is offered, and asks the server again
    /// after a check that could not read its time.
    void ClaimButtonPressed();
    /// Hides the wheel's panel; the claim button opens it again.
    void disableSpinner();

    /// The label while the server's time could not be read.
    static constexpr const char* TIME_UNKNOWN_TEXT = "NO TIME YET\nTAP TO RETRY";

  protected:
    void OnCollected() override;

  private:
    void enableButton();
    void disableButton();
    void enableSpinner();
    void Offer();
    void Withhold();
    engine::Task CheckTime();
    void updateTime();
    void _configTimerSettings();
    void setProgressWhereWeLeftOff();
    void validateTime();
    void claimReward(int x);
    void FailCheck(const std::string& why);
    void SetLabel(const std::string& text);
    void PlaceSpinButton(glm::vec3 position);

    bool checkFailed = false;
};
