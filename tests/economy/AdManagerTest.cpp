#include <chrono>
#include <string>

#include "economy/EconomyFixture.h"
#include "engine/ui/Button.h"
#include "foundation/DelegateHandler.h"

namespace {

using namespace std::chrono_literals;

// Counts the revive events the hub raises.
class ReviveCounter : public engine::Component {
  public:
    int heard = 0;
    void Awake() override {
        // Subscribing in Awake means only events raised after the component is created are
        // counted.
        DelegateHandler::Restore.Subscribe(*this, [this] { ++heard; });
    }
};

class Adverts : public EconomyFixture {
  protected:
    AdManager& Ads() { return *AdManager::Instance; }
    int Stored(const char* key) { return harness.engine().settings().GetInt(key); }
    // Asks for an advert and lets its events reach the game.
    void Watch(int callerId) {
        Ads().UserChoseToWatchAd(callerId);
        Deliver();
    }
    // Works in two rounds: the first flush hands over the waiting events and the frames let the
    // game react, then the second flush carries whatever those frames asked for.
    void Deliver() {
        adverts->Flush();
        harness.Step(2);
        adverts->Flush();
        harness.Step(2);
    }
    std::string AdvertButtonLabel() {
        return Shop()
            .buttonWatchAdForAsa->gameObject()
            .GetComponentInChildren<engine::Text>()
            ->text;
    }
};

}  // namespace

TEST_F(Adverts, FiveAsaAdvertsAWindowAndTheSixthIsRefused) {
    EXPECT_EQ(Stored(AdManager::AD_WATCHES), 0) << "a first start opens a window";
    EXPECT_TRUE(harness.engine().settings().HasKey(AdManager::LAST_DATE));
    for (int watched = 1; watched <= 5; ++watched) {
        ASSERT_TRUE(Ads().IsAdvertReady()) << watched;
        Watch(AdManager::ASA_REWARD);
        EXPECT_EQ(Stored(AdManager::AD_WATCHES), watched);
        // Each advert pays 500 ASA, so the balance is 500 after the first and 2500 after the
        // fifth.
        EXPECT_EQ(CountOf(player(), ItemKind::Asa), 500 * watched);
    }
    EXPECT_EQ(Counter(ItemKind::Asa), "2500");
    EXPECT_EQ(LastEffect(), "purchase");
    EXPECT_EQ(AdvertButtonLabel(), "NO MORE ADVERTS TODAY");
    // The baseline for two checks: the refused advert must leave it unchanged, and the revive must
    // raise it by exactly one.
    const int shows = adverts->shows();
    Watch(AdManager::ASA_REWARD);
    EXPECT_EQ(adverts->shows(), shows) << "the sixth is not shown";
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 2500);
    Watch(AdManager::REVIVE_REWARD);
    EXPECT_EQ(adverts->shows(), shows + 1) << "a revive is not limited by the window";
}

TEST_F(Adverts, TheWindowReopensOnlyMoreThanTwentyFourHoursAfterItBegan) {
    const auto began = std::chrono::system_clock::now() - 48h;
    harness.engine().settings().SetString(AdManager::LAST_DATE, AdManager::FormatLocalTime(began));
    harness.engine().settings().SetInt(AdManager::AD_WATCHES, 5);
    std::chrono::system_clock::time_point read;
    // The start time is stored as text, which may not hold the clock's finest ticks. Measuring
    // from the value parsed back makes the 24 hours below exact.
    ASSERT_TRUE(AdManager::ParseLocalTime(AdManager::FormatLocalTime(began), read));
    Ads().localNow = [read] { return read + 24h; };
    Ads().AdShowStatus();
    EXPECT_EQ(Stored(AdManager::AD_WATCHES), 5) << "exactly 24 hours later the window still holds";
    // One second past the limit reopens the window: the count returns to 0 and this moment is
    // stored as the new start.
    Ads().localNow = [read] { return read + 24h + 1s; };
    Ads().AdShowStatus();
    EXPECT_EQ(Stored(AdManager::AD_WATCHES), 0);
    EXPECT_TRUE(harness.Logged("This is a new day"));
    EXPECT_EQ(harness.engine().settings().GetString(AdManager::LAST_DATE),
              AdManager::FormatLocalTime(read + 24h + 1s));
}

TEST_F(Adverts, AnAdvertClosedBeforeItsRewardGrantsNothing) {
    adverts->behaviour().earnsReward = false;
    Watch(AdManager::ASA_REWARD);
    EXPECT_EQ(adverts->shows(), 1);
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 0);
    // Only an advert that earned its reward uses up one of the five.
    EXPECT_EQ(Stored(AdManager::AD_WATCHES), 0);
    EXPECT_TRUE(harness.Logged("HandleRewardedAdClosed event received"));
    EXPECT_TRUE(Ads().IsAdvertReady()) << "the next advert loaded while this one played";
}

TEST_F(Adverts, AReviveRewardRaisesRestoreAndCountsALifeSaveOnTheNextFrame) {
    // Starting from 1 shows that the reward adds to the stored count, ending at 2, and does not
    // overwrite it.
    harness.engine().settings().SetInt(AdManager::LIFE_SAVES, 1);
    ReviveCounter* counter = nullptr;
    harness.Build([&](engine::Engine& e) {
        counter = &e.CreateObject("Reviver").AddComponent<ReviveCounter>();
    });
    // Spelled out in place of Watch, because the frame matters: the event is heard by the second
    // step, and the stored count is checked only after a third.
    Ads().UserChoseToWatchAd(AdManager::REVIVE_REWARD);
    adverts->Flush();
    harness.Step();
    adverts->Flush();
    harness.Step();
    EXPECT_EQ(counter->heard, 1);
    EXPECT_TRUE(harness.Logged("bring player back to life"));
    harness.Step();
    EXPECT_EQ(Stored(AdManager::LIFE_SAVES), 2);
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 0);
}

TEST_F(Adverts, AFailedLoadIsTriedAgainAfterAGrowingWait) {
    // The advert loaded earlier can still be shown; this affects the loads from here on.
    adverts->behaviour().loadSucceeds = false;
    adverts->behaviour().earnsReward = true;
    // Showing spends the loaded advert; the next load fails.
    Watch(AdManager::ASA_REWARD);
    EXPECT_FALSE(Ads().IsAdvertReady());
    EXPECT_TRUE(harness.Logged("Loading another advert in 2 s"));
    EXPECT_EQ(AdvertButtonLabel(), "ADVERT LOADING...");
    EXPECT_LT(Shop().buttonWatchAdForAsa->normalColor.r, 1.0f)
        << "a button without an advert looks disabled";
    // The wait runs on the real clock, even with the game's time stopped.
    harness.engine().time().setTimeScale(0.0f);
    // Just past the 2 second wait. The load fails again and the wait doubles to 4 seconds, hence
    // the 4.1 below.
    harness.StepSeconds(2.1);
    Deliver();
    EXPECT_TRUE(harness.Logged("Loading another advert in 4 s"));
    adverts->behaviour().loadSucceeds = true;
    harness.StepSeconds(4.1);
    Deliver();
    EXPECT_TRUE(Ads().IsAdvertReady());
    EXPECT_EQ(AdvertButtonLabel(), "WATCH AN AD\n+500 ASA");
    EXPECT_EQ(Shop().buttonWatchAdForAsa->normalColor.r, 1.0f);
}

TEST_F(Adverts, TheShopsAdvertButtonAsksForTheAsaReward) {
    // Goes through the real button, so the caller id and the payout both depend on how the shop
    // wired it.
    ASSERT_TRUE(e2e::TapObject(harness, "WatchAdForAsaButton"));
    Deliver();
    EXPECT_EQ(Ads().callerId, AdManager::ASA_REWARD);
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), 500);
}
