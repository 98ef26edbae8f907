/*
 * Takes desktop adverts through loading, showing and closing, and compares the events they raise,
 * in order. Loaded creates an advert, attaches the recorder and flushes, so the outcome of the
 * load is known when it returns. A shown advert is a scene object that the tests step and tap
 * through the harness, while its events arrive on the network's thread; hence the Flush before
 * events are compared. The last test covers the settings file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ScreenTaps.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Text.h"
#include "platform/ads/DesktopAdNetwork.h"

namespace {

using Settings = platform::DesktopAdNetwork::Settings;

// The events of one advert in order, and whether any arrived on the game's thread.
struct Heard {
    std::mutex lock;
    std::vector<std::string> events;
    std::atomic<bool> onGameThread{false};
    // Taken when the struct is made, so it has to be made on the game's thread, as it is when the
    // fixture is constructed.
    std::thread::id game = std::this_thread::get_id();

    // Called from the network's thread while the test may be reading, so the list is guarded; the
    // flag is set outside the lock and is atomic for that reason.
    void Note(std::string event) {
        if (std::this_thread::get_id() == game) onGameThread = true;
        std::lock_guard guard(lock);
        events.push_back(std::move(event));
    }
    // Returns a copy made under the lock, so a comparison never reads the list while an event is
    // being added.
    std::vector<std::string> Events() {
        std::lock_guard guard(lock);
        return events;
    }
    // The callbacks hold `this`, so the recorder must outlive the advert. Here it is a fixture
    // member, and the networks and adverts are locals of the tests, which go first.
    void Attach(platform::RewardedAd& advert) {
        advert.events.onAdLoaded = [this] { Note("loaded"); };
        advert.events.onAdFailedToLoad = [this](const std::string& m) {
            Note("failed to load: " + m);
        };
        advert.events.onAdOpening = [this] { Note("opening"); };
        advert.events.onAdFailedToShow = [this](const std::string& m) {
            Note("failed to show: " + m);
        };
        advert.events.onUserEarnedReward = [this](double, const std::string&) { Note("reward"); };
        advert.events.onAdClosed = [this] { Note("closed"); };
    }
};

class DesktopAdverts : public ::testing::Test {
  protected:
    std::unique_ptr<platform::RewardedAd> Loaded(platform::DesktopAdNetwork& network) {
        auto advert = network.CreateRewardedAd("desktop-rewarded");
        // Attached before LoadAd: with a delay of 0 the "loaded" event could otherwise fire with
        // nobody listening.
        heard.Attach(*advert);
        advert->LoadAd();
        network.Flush();
        return advert;
    }
    // Gives "" when no countdown is on screen, so a missing advert shows as a failed comparison
    // and not as a null access.
    std::string Countdown() {
        auto* object = engine::GameObject::Find("AdvertCountdown");
        return object ? object->GetComponent<engine::Text>()->text : "";
    }

    engine::SceneHarness harness;
    Heard heard;
};

}  // namespace

TEST_F(DesktopAdverts, AnAdvertWatchedToTheEndOfItsCountdownPaysWhenClosed) {
    platform::DesktopAdNetwork network(Settings{.loadDelaySeconds = 0, .countdownSeconds = 3});
    auto advert = Loaded(network);
    ASSERT_TRUE(advert->IsLoaded());
    advert->Show();
    EXPECT_FALSE(advert->IsLoaded()) << "an advert is shown once";
    harness.Step();
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    // The game's clock stands still behind the game-over panel; the advert's does not.
    harness.engine().time().setTimeScale(0.0f);
    // 3.1 s is just past the 3 s countdown.
    harness.StepSeconds(3.1);
    EXPECT_EQ(Countdown(), "Reward earned! Close the advert");
    network.Flush();
    EXPECT_EQ(heard.Events(), (std::vector<std::string>{"loaded", "opening"}))
        << "nothing is paid before the close";
    ASSERT_TRUE(e2e::TapObject(harness, "AdvertCloseButton"));
    network.Flush();
    // The tap on the close button adds both events, with the reward ahead of the close.
    EXPECT_EQ(heard.Events(), (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(heard.onGameThread) << "every event comes from the network's own thread";
    EXPECT_EQ(engine::GameObject::Find("DesktopAdvert"), nullptr);
}

TEST_F(DesktopAdverts, AnAdvertClosedBeforeItsCountdownEndsPaysNothing) {
    platform::DesktopAdNetwork network(Settings{.loadDelaySeconds = 0, .countdownSeconds = 5});
    auto advert = Loaded(network);
    advert->Show();
    // Half a second short of the 5 s countdown, so the close comes through without a reward.
    harness.StepSeconds(4.5);
    ASSERT_TRUE(e2e::TapObject(harness, "AdvertCloseButton"));
    network.Flush();
    EXPECT_EQ(heard.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(DesktopAdverts, FillRateAndShowFailuresAreSettings) {
    // Rates of exactly 0 and 1 make the outcome certain: with a fill rate of 0 no load succeeds,
    // and below, with a show-failure rate of 1, no show does.
    platform::DesktopAdNetwork network(Settings{.fillRate = 0, .loadDelaySeconds = 0});
    auto empty = Loaded(network);
    EXPECT_FALSE(empty->IsLoaded());
    network.setSettings(Settings{.fillRate = 1, .showFailRate = 1, .loadDelaySeconds = 0});
    auto failing = Loaded(network);
    ASSERT_TRUE(failing->IsLoaded());
    failing->Show();
    network.Flush();
    // Both adverts were attached to the same recorder, so one list runs through the first one's
    // failed load and then the second one's load and failed show.
    EXPECT_EQ(heard.Events(), (std::vector<std::string>{"failed to load: No fill", "loaded",
                                                        "failed to show: Internal error"}));
    EXPECT_EQ(engine::GameObject::Find("DesktopAdvert"), nullptr) << "a failed show draws nothing";
}

TEST_F(DesktopAdverts, AnAdvertLoadsOnlyAfterItsDelay) {
    platform::DesktopAdNetwork network(Settings{.loadDelaySeconds = 0.3});
    auto advert = network.CreateRewardedAd("desktop-rewarded");
    heard.Attach(*advert);
    advert->LoadAd();
    // This Flush must return without waiting out the 0.3 s, or the advert would already be loaded
    // at the next check.
    network.Flush();
    EXPECT_FALSE(advert->IsLoaded());
    // The delay runs in real time and no frames are stepped, so the test has to sleep; 400 ms
    // leaves 100 ms to spare.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    network.Flush();
    EXPECT_TRUE(advert->IsLoaded());
    EXPECT_EQ(heard.Events(), std::vector<std::string>{"loaded"});
}

TEST_F(DesktopAdverts, SettingsComeFromTheDataFolderAndAreWrittenWhenMissing) {
    const auto folder = harness.dataFolder();
    // The folder has no settings file yet, so this read both returns the defaults and writes the
    // file.
    Settings defaults = platform::DesktopAdNetwork::ReadSettings(folder);
    EXPECT_EQ(defaults.fillRate, 1.0);
    ASSERT_TRUE(std::filesystem::exists(folder / platform::DesktopAdNetwork::SETTINGS_FILE));
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is read back.
    std::ofstream(folder / platform::DesktopAdNetwork::SETTINGS_FILE)
        << R"({"fillRate": 0.25, "showFailRate": 7, "loadDelaySeconds": 0.5, "countdownSeconds": 2})";
    Settings read = platform::DesktopAdNetwork::ReadSettings(folder);
    EXPECT_EQ(read.fillRate, 0.25);
    EXPECT_EQ(read.showFailRate, 1.0) << "shares are kept between 0 and 1";
    EXPECT_EQ(read.loadDelaySeconds, 0.5);
    EXPECT_EQ(read.countdownSeconds, 2.0);
}
