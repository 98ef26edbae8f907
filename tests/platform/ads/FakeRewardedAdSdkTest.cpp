/*
 * Checks the fake advert SDK that stands in for a real one: its load, show and reward steps, its
 * counters, and the switches that make a step fail. Each advert gets its own Journal, attached
 * before LoadAd, and Flush comes before the events are read. The last test uses the default
 * in-memory services instead, where no advert loads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Services.h"
#include "platform/ads/FakeRewardedAdSdk.h"
#include "platform/ads/RewardedAds.h"

namespace {

// Notes each event of one advert in order, with whether it came off the calling thread.
struct Journal {
    std::mutex lock;
    std::vector<std::string> events;
    // Starts true and is only ever turned false, so a single event on the calling thread is enough
    // to fail the check.
    std::atomic<bool> allOffCaller{true};
    std::thread::id caller = std::this_thread::get_id();

    void Note(std::string event) {
        if (std::this_thread::get_id() == caller) allOffCaller = false;
        std::lock_guard guard(lock);
        events.push_back(std::move(event));
    }
    // The callbacks keep a pointer to this journal, so it must still exist whenever the advert
    // raises an event.
    void Attach(platform::RewardedAd& advert) {
        advert.events.onAdLoaded = [this] { Note("loaded"); };
        advert.events.onAdFailedToLoad = [this](const std::string& m) {
            Note("failed to load: " + m);
        };
        advert.events.onAdOpening = [this] { Note("opening"); };
        advert.events.onAdFailedToShow = [this](const std::string& m) {
            Note("failed to show: " + m);
        };
        advert.events.onUserEarnedReward = [this](double, const std::string& type) {
            Note("reward " + type);
        };
        advert.events.onAdClosed = [this] { Note("closed"); };
    }
};

}  // namespace

TEST(FakeRewardedAdSdk, AShownAdvertPaysFromAnotherThreadThenIsSpent) {
    platform::FakeRewardedAdSdk sdk;
    sdk.Initialize("app-id");
    EXPECT_EQ(sdk.appId(), "app-id");
    auto advert = sdk.CreateRewardedAd("unit");
    Journal journal;
    journal.Attach(*advert);
    EXPECT_FALSE(advert->IsLoaded());
    advert->LoadAd();
    // Checked without a Flush: the advert counts as loaded as soon as LoadAd returns, even though
    // its event is delivered on another thread.
    EXPECT_TRUE(advert->IsLoaded());
    advert->Show();
    EXPECT_FALSE(advert->IsLoaded());
    // The first Show used the advert up, so this one ends in "failed to show" and is not counted;
    // shows() stays at 1.
    advert->Show();
    sdk.Flush();
    // Read without the lock, which relies on Flush having delivered every event by now.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "reward Reward",
                                                        "closed", "failed to show: show failed"}));
    EXPECT_TRUE(journal.allOffCaller);
    EXPECT_EQ(sdk.shows(), 1);
    EXPECT_EQ(sdk.rewards(), 1);
}

TEST(FakeRewardedAdSdk, ClosingEarlyOrFailingToLoadPaysNothing) {
    platform::FakeRewardedAdSdk sdk;
    // Set before the advert is shown; it then opens and closes as usual but leaves out the reward.
    sdk.behaviour().earnsReward = false;
    auto early = sdk.CreateRewardedAd("unit");
    Journal closing;
    closing.Attach(*early);
    early->LoadAd();
    early->Show();
    sdk.Flush();
    EXPECT_EQ(closing.events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    // Changed on the same SDK, so the reward count of 0 at the end covers both adverts.
    sdk.behaviour().loadSucceeds = false;
    auto empty = sdk.CreateRewardedAd("unit");
    Journal failing;
    failing.Attach(*empty);
    empty->LoadAd();
    sdk.Flush();
    EXPECT_FALSE(empty->IsLoaded());
    EXPECT_EQ(failing.events, (std::vector<std::string>{"failed to load: no fill"}));
    EXPECT_EQ(sdk.rewards(), 0);
}

TEST(RewardedAds, WithNoNetworkNoAdvertEverLoadsAndNoManagerIsThere) {
    auto services = platform::Services::InMemory();
    auto advert = services->advertSdk->CreateRewardedAd("unit");
    std::string failure;
    advert->events.onAdFailedToLoad = [&](const std::string& m) { failure = m; };
    // No Flush follows and `failure` has no lock, so the test counts on the callback having run by
    // the time LoadAd returns.
    advert->LoadAd();
    EXPECT_FALSE(advert->IsLoaded());
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(services->advertRequests, nullptr);
}
