/*
 * Spins the prize wheels to their stop, collects what they show and checks the result in the
 * profile, in the settings and in the record that is sent. DailyWheel runs the main menu's daily
 * reward against a real server, including a failed post and a cooldown measured on the server's
 * clock. ManagerWheel puts either of two managers on a bare wheel with canned replies, to see when
 * the claim is made and which address gets the record. The prize under the pointer is worked out
 * from the wheel's angle as well, so that the pointer's own answer is not simply trusted.
 */
#include <gtest/gtest.h>

#include <set>

#include "EconomyScenes.h"
#include "economy/DailyRewardManager.h"
#include "economy/DailyRewardSettings.h"
#include "economy/DailySpinner.h"
#include "economy/SpinnerManager.h"
#include "economy/SpinnerPointer.h"
#include "economy/TimeManager.h"
#include "engine/net/CurlWebClient.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "support/CannedWebClient.h"
#include "support/LocalServer.h"
#include "support/WaitForServer.h"

namespace {

using economytest::RegisterMenu;
using economytest::SegmentUnderPointer;
using economytest::SpinToStop;
namespace keys = DailyRewardSettings;

// Lists the counts in the order of ItemKinds(), while CountsWith and the server's array go by
// recordSlot. Comparing them works only as long as both orders are the same.
std::vector<int> Counts(const PlayerData& player) {
    std::vector<int> counts;
    for (const auto& item : ItemKinds()) counts.push_back(CountOf(player, item.kind));
    return counts;
}

// Works on a copy, so the caller's `before` stays as it was. A prize with two kinds adds one to
// each of the two; a segment name with no prize returns the counts unchanged, and the comparison
// would then expect no gain.
std::vector<int> CountsWith(std::vector<int> counts, const std::string& segment) {
    if (const SpinnerPrize* prize = SpinnerPrizeFor(segment)) {
        for (ItemKind kind : prize->kinds) counts[Item(kind).recordSlot] += 1;
    }
    return counts;
}

// The main menu's daily reward spun and collected against a real dusk-server, for a player whose
// record the server keeps.
class DailyWheel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
        services = &platform::Services::Install(harness.engine(), platform::Services::InMemory());
        services->webApi.baseUrl = server.baseUrl();
        // The profile has to exist before the server's reply can be applied to it, and it is used
        // again after the menu scene has been loaded.
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
        online::RecordValues record{
            .playerId = "spinner-1", .username = "Ife", .playerLoginType = "google_play_games"};
        online::WebApi api(harness.engine());
        auto created = api.Post(api.BaseUrl(), "player_create.php", record.Form(), record.playerId);
        ASSERT_TRUE(Wait([&] { return created->isDone(); }));
        api.Judge(*created);
        ASSERT_TRUE(online::ApplyRecordReply(created->getText(), *PlayerData::instance))
            << created->getText();
    }

    // Loads the menu anew, as a player coming back to it would. The reference belongs to that
    // load: after the next Open, use only the new one.
    DailyReward& Open() {
        EXPECT_TRUE(harness.Load("Menu"));
        harness.Step(2);
        return *harness.engine().FindObjectOfType<DailyReward>();
    }
    bool Wait(const std::function<bool()>& done) {
        return testsupport::WaitFor(harness, done, 10.0);
    }
    // A collect starts two pieces of work, the record post and the reading of the server's time,
    // so both must be over. The text compared here has to match the one the label shows while the
    // time is being read.
    bool Settled(DailyReward& reward) {
        return Wait(
            [&] { return !reward.isWorking && reward.timeLabel->text != "Checking the time"; });
    }

    online::RecordValues Stored() {
        online::WebApi api(harness.engine());
        auto request = api.Post(api.BaseUrl(), "player_create.php",
                                online::RecordValues{.playerId = "spinner-1"}.Form(), "spinner-1");
        online::RecordValues stored;
        EXPECT_TRUE(Wait([&] { return request->isDone(); }));
        EXPECT_TRUE(online::ParseRecordReply(request->getText(), stored)) << request->getText();
        return stored;
    }
    // Copies the whole array of the record, so it can equal Counts() only if ItemKinds() has an
    // entry for each slot.
    std::vector<int> StoredCounts() {
        online::RecordValues stored = Stored();
        return std::vector<int>(std::begin(stored.counts), std::end(stored.counts));
    }
    PlayerData& player() { return *PlayerData::instance; }
    // Needs a loaded scene with a wheel in it, since the tagged object is used without a check.
    SpinnerPointer& Pointer() {
        return *engine::GameObject::FindWithTag("ThePointer")->GetComponent<SpinnerPointer>();
    }

    // Declared before the harness so that it is destroyed after it, and the web client never
    // outlives its server.
    testsupport::LocalServer server{DUSK_SERVER};
    engine::SceneHarness harness;
    platform::Services* services = nullptr;
};

TEST_F(DailyWheel, StopsOnTheSegmentUnderThePointerAndGrantsItOnce) {
    RegisterMenu(harness.engine());
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        harness.engine().settings().DeleteKey(keys::TIMER);  // a device that never claimed
        DailyReward& reward = Open();
        ASSERT_TRUE(reward.GetCanWatchAdsOnMainMenu());
        // Read before the spin, so the comparison holds whether the prize is added at the stop or
        // at the collect.
        std::vector<int> before = Counts(player());
        ASSERT_TRUE(SpinToStop(harness, reward));
        EXPECT_TRUE(reward.isStopped);
        EXPECT_FALSE(reward.spinButton->interactable());
        // Computed from the wheel's rotation alone. Agreement with GetReward shows that the
        // pointer noted the segment really drawn beneath it when the wheel stopped.
        std::string prize = SegmentUnderPointer(reward);
        EXPECT_EQ(Pointer().GetReward(), prize);
        EXPECT_EQ(Pointer().rewardText->text, "You won " + prize);

        ASSERT_TRUE(reward.spinRewardPanelDismissButton->Click());
        reward.DismissSpinRewardPanel();  // a second collect of the same stop gives nothing more
        ASSERT_TRUE(Settled(reward)) << reward.errorMessage;
        EXPECT_FALSE(reward.spinRewardPanel->activeSelf());
        EXPECT_TRUE(harness.Logged("This is the reward:::" + prize));
        EXPECT_TRUE(harness.Logged("Job was completed"));
        EXPECT_EQ(Counts(player()), CountsWith(before, prize));
        // The server's counts are checked as well as the profile's, so a doubled prize would be
        // seen even if it were only in the posted record.
        EXPECT_EQ(StoredCounts(), CountsWith(before, prize));

        // The collect was the day's claim: the server's time is stored and the wheel withheld.
        EXPECT_NE(harness.engine().settings().GetString(keys::TIMER), keys::STANDBY);
        EXPECT_GT(harness.engine().settings().GetInt(keys::DATE), 20260000);
        EXPECT_FALSE(reward.GetCanWatchAdsOnMainMenu());
        EXPECT_EQ(reward.timeLabel->text, "NOT READY");
    }
    // One event for each of the three spins; the collects must not add to it.
    auto& events = dynamic_cast<platform::RecordingAnalytics&>(*services->analytics).events;
    EXPECT_EQ(std::count(events.begin(), events.end(), std::string(Constants::DAILY_SPINNER_TAP)),
              3);
}

TEST_F(DailyWheel, AFailedPostKeepsThePrizeAndCanBeTriedAgain) {
    RegisterMenu(harness.engine());
    DailyReward& reward = Open();
    std::vector<int> before = Counts(player());
    ASSERT_TRUE(SpinToStop(harness, reward));
    std::string prize = Pointer().GetReward();
    // Stopped between the spin and the collect, so that the wheel comes to rest normally and then
    // both the record post and the reading of the time fail.
    server.Stop();
    ASSERT_TRUE(reward.spinRewardPanelDismissButton->Click());
    ASSERT_TRUE(Wait([&] { return !reward.isWorking; }));
    EXPECT_TRUE(reward.spinRewardPanel->activeSelf());
    EXPECT_EQ(reward.rewardPanelMessage->text, PrizeWheel::POST_FAILED_TEXT);
    EXPECT_TRUE(reward.retryPostButton->gameObject().activeSelf());
    EXPECT_TRUE(reward.closeRewardPanelButton->gameObject().activeSelf());
    EXPECT_EQ(Counts(player()), CountsWith(before, prize)) << "the prize stays in the profile";
    EXPECT_EQ(reward.timeLabel->text, DailyReward::TIME_UNKNOWN_TEXT)
        << "nor could the claim's time be read";

    ASSERT_TRUE(server.Restart());
    // The retry must send the profile as it stands. If it granted the prize again, the stored
    // counts would be one too high for that item.
    ASSERT_TRUE(reward.retryPostButton->Click());
    ASSERT_TRUE(Wait([&] { return !reward.isWorking; }));
    EXPECT_FALSE(reward.spinRewardPanel->activeSelf());
    EXPECT_EQ(StoredCounts(), CountsWith(before, prize)) << "granted once, posted once more";
    ASSERT_TRUE(reward.timerButton->Click()) << "the claim button asks for the time again";
    ASSERT_TRUE(Settled(reward));
    EXPECT_EQ(reward.timeLabel->text, "NOT READY");
}

TEST_F(DailyWheel, TheCooldownFollowsTheServersClock) {
    // Shortens the cooldown to 120 s, so that clock offsets of 30 s and 180 s fall on either side
    // of its end.
    RegisterMenu(harness.engine(), [](DailyReward& reward) {
        reward.hours = 0;
        reward.minutes = 2;
        reward.seconds = 0;
    });
    DailyReward& first = Open();
    ASSERT_TRUE(SpinToStop(harness, first));
    ASSERT_TRUE(first.spinRewardPanelDismissButton->Click());
    ASSERT_TRUE(Settled(first));
    // Kept to tell below whether the server's day has changed since the claim, which would offer
    // the reward early.
    int claimDate = harness.engine().settings().GetInt(keys::DATE);

    // Half a minute later by the server's clock: withheld, about 90 s left (unless the server's
    // day ended meanwhile, which offers the reward whatever the time).
    ASSERT_TRUE(server.Restart({"--clock-offset", "30"}));
    DailyReward& soon = Open();
    ASSERT_TRUE(Settled(soon));
    if (TimeManager::sharedInstance->getCurrentDateNow() == claimDate) {
        EXPECT_FALSE(soon.GetCanWatchAdsOnMainMenu());
        // 120 - 30 = 90 s, give or take the real time spent on restarting and loading. A countdown
        // that ignored the server's clock would still be near 120 s, outside the accepted 75 to
        // 105.
        EXPECT_NEAR(static_cast<double>(soon._remainingTime.count()), 90.0, 15.0);
    }

    // 180 s is a minute past the end of the cooldown, so the reward is due whether or not the day
    // has changed, and no date check is needed.
    ASSERT_TRUE(server.Restart({"--clock-offset", "180"}));
    DailyReward& later = Open();
    ASSERT_TRUE(Settled(later));
    EXPECT_TRUE(later.GetCanWatchAdsOnMainMenu());
    EXPECT_TRUE(later.spinButton->interactable());
}

// A manager's wheel: the face, the manager on it, its spin button and reward panel.
template <class Manager>
void RegisterManagerWheel(engine::Engine& engine) {
    // Works for a Manager that has a spinButton and a SpinWheel method and that PrizeRewardPanel
    // accepts. The scene is built when it is loaded, so registering alone creates no manager.
    engine.scenes().Register("Wheel", [](engine::Engine& e) {
        engine::GameObject& canvas = uikit::Canvas(e, "Canvas");
        uikit::WheelFace face = uikit::PrizeWheelFace(canvas, {0, 0}, 400);
        auto& manager = face.wheel->AddComponent<Manager>();
        manager.spinButton = &uikit::Button(canvas, "SpinButton", "SPIN",
                                            uikit::Place::Centered({0, -600}, {400, 150}));
        // The listener is called long after this function has returned, so it holds its own Ref by
        // value and no reference to a local.
        engine::Ref<Manager> self(&manager);
        manager.spinButton->AddListener([self] { self->SpinWheel(); });
        uikit::PrizeRewardPanel(canvas, face, manager);
    });
}

// The record reply of a player with nothing.
std::string EmptyRecordReply() {
    // Builds "Success|Ife|google_play_games|0|...|0|spinner-1": three leading fields, 22 zeros and
    // the player's id, 26 fields in all. The number and order of fields must match what the record
    // parser reads.
    std::string reply = "Success|Ife|google_play_games";
    for (int i = 0; i < 22; ++i) reply += "|0";
    return reply + "|spinner-1";
}

class ManagerWheel : public ::testing::Test {
  protected:
    void SetUp() override {
        auto client = std::make_unique<testsupport::CannedWebClient>();
        client->Reply(200, EmptyRecordReply());
        // Kept before the move so that tests can look at the requests sent; the engine owns the
        // client afterwards.
        web = client.get();
        harness.engine().SetWebClient(std::move(client));
        auto& services =
            platform::Services::Install(harness.engine(), platform::Services::InMemory());
        // The two addresses differ so that the address of a sent request shows which setting was
        // used.
        services.webApi.baseUrl = "http://main.test/apis/";
        services.webApi.secondaryBaseUrl = "http://second.test/apis/";
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
    }

    // Spins the manager's wheel to its stop and collects; the record post's address.
    template <class Manager>
    std::string SpinAndCollect() {
        RegisterManagerWheel<Manager>(harness.engine());
        EXPECT_TRUE(harness.Load("Wheel"));
        harness.Step();
        auto& manager = *harness.engine().FindObjectOfType<Manager>();
        EXPECT_TRUE(SpinToStop(harness, manager));
        // Checked before the collect, because these managers mark the claim when the wheel is
        // spun, while the menu's daily reward makes it at the collect.
        EXPECT_EQ(harness.engine().settings().GetString(keys::TIMER), keys::STANDBY)
            << "the spin is the claim";
        EXPECT_TRUE(manager.spinRewardPanelDismissButton->Click());
        // Canned replies need no network, so two frames are enough for the post to be sent and its
        // answer handled.
        harness.Step(2);
        EXPECT_TRUE(harness.Logged("Job was completed"));
        EXPECT_FALSE(manager.spinRewardPanel->activeSelf());
        // The record post is expected to be the last request. An empty string means that nothing
        // was sent, and the callers' comparison then fails.
        return web->sent().empty() ? std::string() : web->sent().back().url;
    }

    engine::SceneHarness harness;
    testsupport::CannedWebClient* web = nullptr;
};

TEST_F(ManagerWheel, TheSpinnerManagersRecordGoesToTheSecondaryBaseUrl) {
    EXPECT_EQ(SpinAndCollect<SpinnerManager>(), "http://second.test/apis/player_update.php");
}

TEST_F(ManagerWheel, TheDailyRewardManagersRecordGoesToTheBaseUrl) {
    EXPECT_EQ(SpinAndCollect<DailyRewardManager>(), "http://main.test/apis/player_update.php");
}

// Asks before and after the second address is set, so both the fallback and the setting itself are
// covered. Each question goes through a new WebApi.
TEST(SecondaryBaseUrl, IsTheBaseUrlUnlessOneIsSet) {
    engine::SceneHarness harness;
    auto& services = platform::Services::Install(harness.engine(), platform::Services::InMemory());
    services.webApi.baseUrl = "http://main.test/apis/";
    EXPECT_EQ(online::WebApi(harness.engine()).SecondaryBaseUrl(), "http://main.test/apis/");
    services.webApi.secondaryBaseUrl = "http://second.test/apis/";
    EXPECT_EQ(online::WebApi(harness.engine()).SecondaryBaseUrl(), "http://second.test/apis/");
}

}  // namespace

namespace {

TEST_F(ManagerWheel, ThePointerNotesEverySegmentThatPassesUnderIt) {
    RegisterManagerWheel<DailyRewardManager>(harness.engine());
    ASSERT_TRUE(harness.Load("Wheel"));
    harness.Step();
    auto& manager = *harness.engine().FindObjectOfType<DailyRewardManager>();
    auto& pointer = *engine::GameObject::FindWithTag("ThePointer")->GetComponent<SpinnerPointer>();
    ASSERT_TRUE(manager.spinButton->Click());
    std::set<std::string> noted;
    // Reads the pointer after each frame, as a segment may be under it only briefly. The loop ends
    // when the reward panel opens, or after 400 frames if it does not.
    for (int frame = 0; frame < 400 && !manager.spinRewardPanel->activeSelf(); ++frame) {
        harness.Step();
        noted.insert(pointer.GetReward());
    }
    // A set keeps each name once, so this also needs the segment names to be distinct. Anything
    // noted that is not a segment name would make the set too large once all segments have passed.
    EXPECT_EQ(noted.size(), SpinnerPrizes().size()) << "every segment came under the pointer";
}

// Covers a simpler wheel with no reward panel and no claim. Its state is read from `multiplier`: 0
// at rest, 1 at the press, and rising as the wheel turns.
TEST(DailySpinner, TurnsInPhysicsStepsGrantsNothingAndSpinsAgainAtAnyTime) {
    engine::SceneHarness harness;
    DailySpinner* spinner = nullptr;
    harness.Build([&](engine::Engine& e) {
        engine::GameObject& canvas = uikit::Canvas(e, "Canvas");
        engine::GameObject& wheel =
            uikit::Panel(canvas, "Wheel", uikit::Place::Centered({0, 0}, {400, 400}), {1, 1, 1, 1});
        spinner = &wheel.AddComponent<DailySpinner>();
        spinner->SpinButton = &uikit::Button(canvas, "SpinButton", "SPIN",
                                             uikit::Place::Centered({0, -400}, {300, 120}));
    });
    // Idle frames first, to show that the wheel does not start by itself.
    harness.Step(10);
    EXPECT_FLOAT_EQ(spinner->multiplier, 0.0f) << "at rest before a spin";
    ASSERT_TRUE(spinner->SpinButton->Click());
    harness.Step(30);
    // Has to be above 1 here, or the check after the second press could not tell a restart from a
    // press that did nothing.
    EXPECT_GT(spinner->multiplier, 1.0f);
    EXPECT_FALSE(spinner->isStopped);
    ASSERT_TRUE(spinner->SpinButton->Click()) << "its button stays interactable";
    // No frame is stepped after the press, so the reset must happen in the click itself.
    EXPECT_FLOAT_EQ(spinner->multiplier, 1.0f) << "a press starts the spin over";
}

}  // namespace
