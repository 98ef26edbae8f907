#pragma once

#include <string>

#include "economy/WheelMotion.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/CounterWidgets.h"

class SpinnerPointer;

/// A prize wheel on the screen, the component on the wheel's own object: a press of the spin
/// button turns it, its pointer names the segment it stops on, the reward panel opens, and
/// collecting there grants the prize and posts the player record. The daily reward, the spinner
/// manager and the daily reward manager are such wheels; they differ in how the spin is marked
/// as the day's claim and where the record goes.
class PrizeWheel : public engine::Component, public WheelMotion {
  public:
    /// Scene data: starts the spin; not interactable once a spin started.
    engine::Ref<engine::Button> spinButton;
    /// Scene data: the reward panel, shown when the wheel stops, and its collect button.
    engine::Ref<engine::GameObject> spinRewardPanel;
    engine::Ref<engine::Button> spinRewardPanelDismissButton;
    /// Scene data: the reward panel's line when the record post failed, the button that posts
    /// again and the one that closes the panel (the prize stays in the profile for a later post).
    engine::Ref<engine::Text> rewardPanelMessage;
    engine::Ref<engine::Button> retryPostButton, closeRewardPanelButton;
    /// Scene data: the reward panel's picture of the prize (hidden for a segment that is no prize).
    engine::Ref<engine::Image> rewardPicture;
    /// Scene data: the screen's counters.
    CounterWidgets counters;

    /// A spin has started whose stop has not yet opened the reward panel.
    bool wheelHasBeenSpunOnce = false;
    /// The record post: in flight, its last reply and its last error.
    bool isWorking = false;
    std::string errorMessage, responseText;

    /// Binds the reward panel's buttons.
    void Start() override;
    /// Turns the wheel one step and opens the reward panel on the first frame at rest.
    void Update() override;

    /// Starts a spin (the spin button).
    virtual void SpinWheel();
    /// Collects the prize of the last stop (the reward panel's button): grants it once and posts
    /// the record.
    void DismissSpinRewardPanel();
    /// The record post, as a task.
    engine::Task UpdatePlayerData();
    /// The record post's success.
    void FinishJob();
    /// Writes the profile's counts into the screen's counters.
    void UpdateGameUI();

    /// The reward panel's line when the record post failed.
    static constexpr const char* POST_FAILED_TEXT =
        "Your prize could not be saved.\nCheck your connection.";

  protected:
    /// Marks the day's claim when a spin starts (the managers).
    virtual void OnSpinStarted() {}
    /// Marks the day's claim when the prize is collected (the daily reward).
    virtual void OnCollected() {}
    /// Whether the counters show the prize and the panel closes before the record post.
    virtual bool ClosesBeforePost() const { return false; }
    /// The base address the record goes to.
    virtual std::string PostBaseUrl();

  private:
    void ShowPostFailure();
    void ShowPanel(bool visible);
    void ShowPrizePicture(const std::string& segmentName);
    SpinnerPointer* Pointer() const;

    // Set at each stop, cleared when that stop's prize is granted: a prize per stop, never two.
    bool prizeWaiting = false;
};
