/*
 * Checks when the daily reward is offered, using server times the tests choose. A test may store
 * an earlier claim, then opens the menu, which decides from the claim and the server's answer; the
 * device's own clock only moves the bar. The cooldown is six hours, or 21600 seconds. A claim has
 * to be stored before Open, because the decision is made as the menu loads. When the server gives
 * no usable time the reward is withheld and the button offers another try.
 */
#include <gtest/gtest.h>

#include "EconomyScenes.h"
#include "economy/DailyRewardSettings.h"
#include "economy/TimeManager.h"
#include "foundation/PlayerData.h"
#include "platform/Services.h"
#include "support/CannedWebClient.h"

namespace {

using economytest::RegisterMenu;
namespace keys = DailyRewardSettings;

// The daily reward deciding against server times of our choosing.
class DailyRewardClock : public ::testing::Test {
  protected:
    void SetUp() override {
        auto client = std::make_unique<testsupport::CannedWebClient>();
        // The engine takes ownership of the client on the next line, so a plain pointer is kept
        // for setting replies. It is valid as long as the harness lives.
        server = client.get();
        harness.engine().SetWebClient(std::move(client));
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
        // Only registers the menu. It is loaded by Open, which leaves a test room to store a claim
        // first.
        RegisterMenu(harness.engine());
    }

    // A claim stored from an earlier visit: the server's time of day and date of it.
    void Claimed(const std::string& time, int date) {
        harness.engine().settings().SetString(keys::TIMER, time);
        // The date is one number made of year, month and day: 24 December 2026 is 20261224, so a
        // later day is always a larger number.
        harness.engine().settings().SetInt(keys::DATE, date);
    }

    // The server's clock says `serverTime` from now on (nothing: it cannot be reached).
    void ServerSays(const std::string& serverTime) { server->ReplyToEvery(200, serverTime); }

    // Opens the menu while the server's clock says `serverTime`.
    DailyReward& Open(const std::string& serverTime) {
        // The reply must be set before the load, since the menu asks for the time as it starts.
        // The three frames let the answer arrive and be acted on.
        ServerSays(serverTime);
        EXPECT_TRUE(harness.Load("Menu"));
        harness.Step(3);
        return *harness.engine().FindObjectOfType<DailyReward>();
    }

    // Counts only requests for the time, so tests can tell whether the menu asked the server
    // again.
    int TimeRequests() const {
        int count = 0;
        for (const auto& sent : server->sent())
            count += sent.url.ends_with("daily_reward_timer.php");
        return count;
    }

    engine::SceneHarness harness;
    testsupport::CannedWebClient* server = nullptr;
};

TEST_F(DailyRewardClock, FirstLaunchOffersTheRewardWithoutAsking) {
    DailyReward& reward = Open("2026-12-24/10:00:00");
    EXPECT_TRUE(reward.GetCanWatchAdsOnMainMenu());
    EXPECT_EQ(reward.timeLabel->text, "CLAIM REWARD");
    EXPECT_TRUE(reward.timerButton->interactable());
    EXPECT_TRUE(harness.Logged("==> Enabling button"));
    EXPECT_FALSE(harness.Logged("==> Checking for new time"));
    EXPECT_EQ(TimeRequests(), 1) << "only the time manager's own fetch at its start";
    // Offering the reward stores nothing; a time is written only once it is claimed.
    EXPECT_FALSE(harness.engine().settings().HasKey(keys::TIMER));
}

TEST_F(DailyRewardClock, SameDayCooldownIsDecidedByTheServersTime) {
    struct Case {
        const char* serverTime;
        bool offered;
        const char* logged;
    };
    // The claim was at 08:00:00, so six hours end at 14:00:00: one second earlier is refused and
    // the exact second is accepted. The last case has an earlier time of day than the claim, and
    // is offered because the date has changed.
    for (Case c : {Case{"2026-12-24/13:59:59", false, "Same Day - configuring now"},
                   Case{"2026-12-24/14:00:00", true, "Same Day - configuring now"},
                   Case{"2026-12-25/07:00:00", true, "Day has passed"}}) {
        SCOPED_TRACE(c.serverTime);
        Claimed("08:00:00", 20261224);
        DailyReward& reward = Open(c.serverTime);
        EXPECT_EQ(reward.GetCanWatchAdsOnMainMenu(), c.offered);
        EXPECT_EQ(reward.timeLabel->text, c.offered ? "CLAIM REWARD" : "NOT READY");
        EXPECT_TRUE(harness.Logged(c.logged));
        EXPECT_EQ(harness.engine().settings().GetString(keys::TIMER), "08:00:00")
            << "a check stores nothing";
    }
}

TEST_F(DailyRewardClock, TheBarShowsWhatIsLeftAndAsksTheServerWhenItRunsOut) {
    Claimed("08:00:00", 20261224);
    DailyReward& reward = Open("2026-12-24/13:59:50");
    ASSERT_FALSE(reward.GetCanWatchAdsOnMainMenu());
    // From 13:59:50 to 14:00:00 leaves 10 seconds, so the bar is filled to 10 / 21600, about
    // 0.0005.
    EXPECT_EQ(reward._remainingTime, std::chrono::seconds(10));
    EXPECT_NEAR(reward._progress->fillAmount(), 10.0f / 21600.0f, 1e-5f);
    int asked = TimeRequests();

    // The device's frame clock runs out first; the server says 5 s are still left.
    ServerSays("2026-12-24/13:59:55");
    // Half a second more than the 10 left, so the countdown ends and the server's answer is
    // handled within this call.
    harness.StepSeconds(10.5);
    EXPECT_EQ(TimeRequests(), asked + 1);
    EXPECT_TRUE(harness.Logged("==> Validating time to make sure no speed hack!"));
    EXPECT_FALSE(reward.GetCanWatchAdsOnMainMenu()) << "the device's clock gains nothing";
    // The countdown starts again from the server's view: 14:00:00 less 13:59:55.
    EXPECT_EQ(reward._remainingTime, std::chrono::seconds(5));

    ServerSays("2026-12-24/14:00:01");
    harness.StepSeconds(5.5);
    EXPECT_EQ(TimeRequests(), asked + 2);
    EXPECT_TRUE(reward.GetCanWatchAdsOnMainMenu());
}

TEST_F(DailyRewardClock, AClaimRecordsTheServersTimeAndStartsAFullCooldown) {
    DailyReward& reward = Open("2026-12-24/10:00:00");
    // The server's clock moves on by 7 seconds after the menu opened. Storing 10:00:07 proves that
    // the claim asks for the time afresh and does not reuse the one from the load.
    ServerSays("2026-12-24/10:00:07");
    reward.rewardClicked();
    harness.Step(2);
    EXPECT_EQ(harness.engine().settings().GetString(keys::TIMER), "10:00:07");
    EXPECT_EQ(harness.engine().settings().GetInt(keys::DATE), 20261224);
    EXPECT_TRUE(harness.Logged("Day had passed - configuring now"));
    EXPECT_TRUE(harness.Logged("YOU EARN 1 REWARDS"));
    EXPECT_FALSE(reward.GetCanWatchAdsOnMainMenu());
    // The whole six hours are left, so the bar is full.
    EXPECT_NEAR(reward._progress->fillAmount(), 1.0f, 1e-4f);
}

TEST_F(DailyRewardClock, AClaimDateAfterTheServersDateWaits) {
    // The claim is dated a day after the server's date. By time of day alone twelve hours would
    // have passed, yet the reward must not be offered.
    Claimed("08:00:00", 20261225);
    DailyReward& reward = Open("2026-12-24/20:00:00");
    EXPECT_TRUE(harness.Logged("error with date"));
    EXPECT_FALSE(reward.GetCanWatchAdsOnMainMenu());
    EXPECT_EQ(reward.timeLabel->text, "Checking the time");
}

TEST_F(DailyRewardClock, AnUnreadableServerTimeIsAFailedCheckThatCanBeTriedAgain) {
    // The replies fail in different ways, among them a space in place of the slash, an hour of 25,
    // a letter in the month and missing seconds.
    for (const char* reply : {"garbage", "2026-12-24 13:00:00", "2026-12-24/25:00:00",
                              "2026-1x-24/10:00:00", "2026-12-24/10:00", ""}) {
        SCOPED_TRACE(reply);
        // Reset on each pass, because the successful retry at the end of the last one stored a
        // time and a date.
        harness.engine().settings().SetString(keys::TIMER, keys::STANDBY);
        harness.engine().settings().DeleteKey(keys::DATE);
        DailyReward& reward = Open(reply);
        EXPECT_FALSE(reward.GetCanWatchAdsOnMainMenu());
        EXPECT_EQ(reward.timeLabel->text, DailyReward::TIME_UNKNOWN_TEXT);
        EXPECT_TRUE(reward.timerButton->interactable());
        EXPECT_EQ(harness.engine().settings().GetString(keys::TIMER), keys::STANDBY)
            << "nothing is stored";
        EXPECT_FALSE(harness.engine().settings().HasKey(keys::DATE));

        ServerSays("2026-12-24/09:30:00");
        // The same button now repeats the check. With a readable time the waiting claim is stored
        // as 09:30:00 and its cooldown begins, so the label says not ready.
        ASSERT_TRUE(reward.timerButton->Click());
        harness.Step(2);
        EXPECT_EQ(harness.engine().settings().GetString(keys::TIMER), "09:30:00");
        EXPECT_EQ(reward.timeLabel->text, "NOT READY");
    }
}

TEST_F(DailyRewardClock, AServerThatCannotBeReachedIsAFailedCheckToo) {
    // A real claim is stored here, but without the server's time nobody can tell whether its six
    // hours are over, so nothing is offered.
    Claimed("08:00:00", 20261224);
    DailyReward& reward = Open("");
    EXPECT_TRUE(harness.Logged("Error"));
    EXPECT_EQ(reward.timeLabel->text, DailyReward::TIME_UNKNOWN_TEXT);
    EXPECT_FALSE(reward.GetCanWatchAdsOnMainMenu());
}

}  // namespace
