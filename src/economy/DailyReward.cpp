/*
 * Decides from the stored claim and the server's clock whether the wheel is offered, and shows the
 * cooldown in between. A collected prize writes "Standby" to the timer setting and starts
 * CheckTime, which waits for the server and hands over to updateTime. That either offers the wheel
 * or lets _configTimerSettings work out what is left of the cooldown. Update then runs the bar
 * down and, at zero, starts the same check again, so the frame clock prompts a check but does not
 * grant the reward. Offer and Withhold switch the button, the panel and the offered flag together.
 */
#include "economy/DailyReward.h"

#include <charconv>
#include <optional>

#include "economy/DailyRewardSettings.h"
#include "economy/TimeManager.h"
#include "engine/ui/Widget.h"
#include "foundation/Constants.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"

namespace {

// Takes a whole non-negative number or nothing. from_chars stops at the first character it can't
// use, so the end is compared too: "6h" is refused, and so is "-6", which parses but is below
// zero.
std::optional<int> ReadPart(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// A time span written as hours, minutes and seconds separated by ":" ("14:00:00", "6:0:0").
std::optional<std::chrono::seconds> ReadTimeSpan(std::string_view text) {
    // With fewer than two colons there is no result; with more, the last part still holds a colon
    // and ReadPart refuses it. "14:00:00" gives 50400 seconds. Hours have no upper limit, so a
    // cooldown may be longer than a day.
    auto first = text.find(':');
    auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    auto h = ReadPart(text.substr(0, first));
    auto m = ReadPart(text.substr(first + 1, second - first - 1));
    auto s = ReadPart(text.substr(second + 1));
    if (!h || !m || !s || *m > 59 || *s > 59) return std::nullopt;
    return std::chrono::hours(*h) + std::chrono::minutes(*m) + std::chrono::seconds(*s);
}

void MoveTo(const engine::Ref<engine::GameObject>& object, glm::vec3 position) {
    if (object) engine::Widget::Of(*object).setAnchoredPosition({position.x, position.y});
}

}  // namespace

void DailyReward::Start() {
    PrizeWheel::Start();
    if (timerButton) timerButton->AddListener([this] { ClaimButtonPressed(); });
    // An empty timer means no claim was made on this device, so there is no cooldown to measure
    // and the server isn't asked. "Standby" is not empty: a claim left without its time before a
    // restart goes through CheckTime.
    if (engine().settings().GetString(DailyRewardSettings::TIMER).empty()) {
        engine().log().Write("==> Enabling button");
        Offer();
        return;
    }
    Withhold();
    StartCoroutine(CheckTime());
}

void DailyReward::Update() {
    PrizeWheel::Update();
    if (!_timerIsReady || _timerComplete ||
        engine().settings().GetString(DailyRewardSettings::TIMER).empty())
        return;
    // The fill is the share of the cooldown still left, so each frame takes off its own share:
    // with six hours, 21600 seconds of frames bring it from 1 to 0. A zero cooldown would divide
    // by zero and counts as over.
    float total = static_cast<float>(_endTime.count());
    _value = total > 0.0f ? _value - engine().time().deltaTime() / total : 0.0f;
    if (_progress) _progress->setFillAmount(_value);
    if (_value <= 0.0f) {
        // Before the check, which may decide at once and start the bar again.
        _timerComplete = true;
        validateTime();
    }
}

void DailyReward::rewardClicked() {
    engine().log().Write("==> Claim Button Clicked");
    claimReward(RewardToEarn);
    // Stored before the server is asked, so a failed check or a restart keeps the claim; the next
    // check that succeeds gives it its time.
    engine().settings().SetString(DailyRewardSettings::TIMER, DailyRewardSettings::STANDBY);
    StartCoroutine(CheckTime());
}

void DailyReward::claimReward(int x) {
    engine().log().Write("YOU EARN " + std::to_string(x) + " REWARDS");
}

void DailyReward::ClaimButtonPressed() {
    // Tested first because FailCheck leaves the button pressable while the reward is withheld.
    // CheckTime clears the flag and disables the button, so a second press can't start another
    // check during the wait.
    if (checkFailed) {
        StartCoroutine(CheckTime());
    } else if (canWatchAdsOnMainMenu) {
        enableSpinner();
    }
}

void DailyReward::OnCollected() {
    platform::Services::Of(engine()).analytics->CustomEvent(Constants::DAILY_SPINNER_TAP);
    rewardClicked();
}

void DailyReward::SetLabel(const std::string& text) {
    if (timeLabel) timeLabel->text = text;
}

void DailyReward::PlaceSpinButton(glm::vec3 position) {
    if (spinButton) MoveTo(engine::Ref<engine::GameObject>(&spinButton->gameObject()), position);
}

void DailyReward::enableButton() {
    if (timerButton) timerButton->setInteractable(true);
    SetLabel("CLAIM REWARD");
    PlaceSpinButton(spinButtonMainPos);
    // A cooldown that ends while the menu stays open offers a new spin, not a greyed-out button.
    if (spinButton && !wheelHasBeenSpunOnce && isStopped && !isWorking)
        spinButton->setInteractable(true);
}

void DailyReward::disableButton() {
    if (timerButton) timerButton->setInteractable(false);
    SetLabel("NOT READY");
    PlaceSpinButton(spinButtonHiddenPos);
}

void DailyReward::enableSpinner() {
    MoveTo(dailyRewardPanel, rewardSpinnerMainPos);
    if (tapToStart) tapToStart->SetActive(false);
}

void DailyReward::disableSpinner() {
    MoveTo(dailyRewardPanel, rewardSpinnerHiddenPos);
    if (tapToStart) tapToStart->SetActive(true);
}

void DailyReward::Offer() {
    enableButton();
    canWatchAdsOnMainMenu = true;
    enableSpinner();
}

void DailyReward::Withhold() {
    disableButton();
    canWatchAdsOnMainMenu = false;
    disableSpinner();
}

// The label is written after disableButton, which would otherwise replace it with "NOT READY".
// Without a TimeManager the wait is skipped and updateTime reports the failed check.
engine::Task DailyReward::CheckTime() {
    checkFailed = false;
    disableButton();
    disableSpinner();
    SetLabel("Checking the time");
    engine().log().Write("==> Checking for new time");
    if (TimeManager::sharedInstance) co_await TimeManager::sharedInstance->getTime();
    updateTime();
    engine().log().Write("==> Time check complete!");
}

void DailyReward::updateTime() {
    TimeManager* clock = TimeManager::sharedInstance.get();
    if (!clock || !clock->timeIsKnown) {
        FailCheck("the server's time could not be read");
        return;
    }
    auto& settings = engine().settings();
    std::string timer = settings.GetString(DailyRewardSettings::TIMER);
    // The cooldown counts from the first check that succeeds after the claim, not from the spin.
    // The time stored here is read back at once by _configTimerSettings, so the bar starts close
    // to full.
    if (timer == DailyRewardSettings::STANDBY) {
        settings.SetString(DailyRewardSettings::TIMER, clock->getCurrentTimeNow());
        settings.SetInt(DailyRewardSettings::DATE, clock->getCurrentDateNow());
        engine().log().Write("Day had passed - configuring now");
        _configTimerSettings();
        return;
    }
    if (timer.empty()) {
        Offer();
        return;
    }
    // The date is compared before the time because the stored time of day has no date: a claim at
    // 22:00:00 checked at 01:00:00 the next day would give a negative elapsed time. As plain
    // numbers the dates keep their order, 20261231 being less than 20270101.
    int claimed = settings.GetInt(DailyRewardSettings::DATE);
    int today = clock->getCurrentDateNow();
    if (claimed < today) {
        engine().log().Write("Day has passed");
        Offer();
    } else if (claimed == today) {
        engine().log().Write("Same Day - configuring now");
        _configTimerSettings();
    } else {
        engine().log().Write("error with date");
    }
}

void DailyReward::_configTimerSettings() {
    auto start = ReadTimeSpan(engine().settings().GetString(DailyRewardSettings::TIMER));
    auto cooldown = ReadTimeSpan(std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
                                 std::to_string(seconds));
    auto now = TimeManager::sharedInstance
                   ? ReadTimeSpan(TimeManager::sharedInstance->getCurrentTimeNow())
                   : std::nullopt;
    if (!start || !cooldown || !now) {
        FailCheck("a time of the claim or of the cooldown could not be read");
        return;
    }
    _startTime = *start;
    _endTime = *cooldown;
    // A claim at 08:00:00 checked at 11:00:00 with a six-hour cooldown has 10800 of 21600 seconds
    // left, so the bar stands at 0.5. From 14:00:00 on, the reward is offered again the same day.
    auto elapsed = *now - _startTime;
    _remainingTime = _endTime - elapsed;
    setProgressWhereWeLeftOff();
    if (elapsed >= _endTime) {
        _timerComplete = true;
        Offer();
        return;
    }
    _timerComplete = false;
    Withhold();
    _timerIsReady = true;
}

void DailyReward::setProgressWhereWeLeftOff() {
    float total = static_cast<float>(_endTime.count());
    _value = total > 0.0f ? static_cast<float>(_remainingTime.count()) / total : 0.0f;
    if (_progress) _progress->setFillAmount(_value);
}

void DailyReward::validateTime() {
    engine().log().Write("==> Validating time to make sure no speed hack!");
    StartCoroutine(CheckTime());
}

void DailyReward::FailCheck(const std::string& why) {
    // Nothing is offered and nothing stored; the button asks the server again.
    engine().log().Write("==> The reward waits: " + why);
    checkFailed = true;
    // Withhold comes first because it disables the button and writes "NOT READY"; the two lines
    // after it replace that with a retry label on a pressable button.
    Withhold();
    SetLabel(TIME_UNKNOWN_TEXT);
    if (timerButton) timerButton->setInteractable(true);
}
