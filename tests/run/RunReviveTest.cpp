/*
 * Plays short runs through RunFixture to check both ways back from a death, by cowrie and by
 * rewarded advert, and then the purchases of the pause menu. The tests call the run's methods or
 * click its buttons, step frames, and read the result from the run, the profile, the settings and
 * the event list. An advert press goes through the fixture's services to ReviveAdverts, so that
 * object is put there before the press. Its frame step is driven by the test's own loop, because
 * stepping the harness alone does not call it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/ui/Button.h"
#include "foundation/Constants.h"
#include "foundation/DelegateHandler.h"
#include "platform/ads/FakeRewardedAdSdk.h"
#include "run/RunFixture.h"

using runtest::RunFixture;

namespace {

// The revive half of the app's advert manager, as the run meets it: a show request for caller 2
// shows the loaded advert; the reward arrives on the advert network's thread, where the handler
// only sets a flag and raises Restore; the next frame counts the revive in "LifeSaves".
class ReviveAdverts : public platform::AdvertRequests {
  public:
    // Requesting here means the first advert is already on its way before the run asks for one.
    // The SDK is held by reference, so it has to outlive this object.
    explicit ReviveAdverts(platform::RewardedAdSdk& sdk) : sdk(sdk) { Request(); }

    // With no advert, or one still loading, the request is dropped before the caller is recorded,
    // so nothing is shown and no reward can follow.
    void UserChoseToWatchAd(int callerId) override {
        if (!advert || !advert->IsLoaded()) return;
        this->callerId = callerId;
        advert->Show();
    }

    // The advert manager's per-frame step.
    void Frame(engine::Engine& engine) {
        // The exchange reads and clears the flag in one atomic step, so a reward set by the other
        // thread between a read and a separate clear cannot be lost. Two rewards before the same
        // frame would count as one.
        if (shouldResurrectPlayer.exchange(false)) {
            engine.settings().SetInt("LifeSaves", engine.settings().GetInt("LifeSaves") + 1);
        }
    }

    // A shown advert is spent; the next one loads when asked.
    void Reload() { Request(); }

    // Set when a reward for caller 2 arrives on a thread other than the one that made the request.
    // It is not reset, so one such reward in the whole test is enough.
    std::atomic<bool> rewardedOffMainThread{false};

  private:
    // Replacing the pointer destroys the previous advert together with its handler, so a reload
    // belongs after the reward of the shown advert has arrived. The handler is attached before
    // LoadAd so that it is in place for whatever the load leads to.
    void Request() {
        advert = sdk.CreateRewardedAd("revive-unit");
        // The thread that makes the request is taken as the main one, so the constructor and
        // Reload have to be called from the test's thread for the later comparison to mean
        // anything.
        std::thread::id mainThread = std::this_thread::get_id();
        advert->events.onUserEarnedReward = [this, mainThread](double, const std::string&) {
            if (callerId != 2) return;
            if (std::this_thread::get_id() != mainThread) rewardedOffMainThread = true;
            shouldResurrectPlayer = true;
            DelegateHandler::OnAdWatched();
        };
        advert->LoadAd();
    }

    platform::RewardedAdSdk& sdk;
    std::unique_ptr<platform::RewardedAd> advert;
    // Written on the main thread when the advert is shown and read on the advert thread when the
    // reward comes, hence atomic. The flag below crosses the same two threads in the other
    // direction.
    std::atomic<int> callerId{0};
    std::atomic<bool> shouldResurrectPlayer{false};
};

}  // namespace

TEST(RunRevive, OneCowrieBuysBackTheFirstDeathOnly) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCowrie(1); }, .hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    ASSERT_TRUE(fixture.run().gameOverPanel->activeSelf());
    ASSERT_TRUE(RunFixture::Click(fixture.run().buttonSaveMeCowry));
    EXPECT_FALSE(GameManager::playerHasDied);
    EXPECT_FALSE(fixture.run().gameOverPanel->activeSelf());
    EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(fixture.run().isPlayerMobile);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    EXPECT_EQ(fixture.profile().getNoOfCowrie(), 0);
    EXPECT_EQ(fixture.run().cowriesCount, 0);
    EXPECT_EQ(fixture.events(), std::vector<std::string>{"used_cowry_to_save_life"});
    double revivedAt = fixture.gameTime();
    // The checks at 2.9 and 3.1 seconds bracket an immunity of three seconds of game time, with a
    // margin for the length of a frame.
    fixture.StepUntilGameTime(revivedAt + 2.9);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    fixture.StepUntilGameTime(revivedAt + 3.1);
    EXPECT_FALSE(fixture.run().isRunnerImmune());

    // The single cowrie is spent by now, so the same press leaves the player dead and the panel
    // open.
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    RunFixture::Click(fixture.run().buttonSaveMeCowry);
    EXPECT_TRUE(GameManager::playerHasDied);
    EXPECT_TRUE(fixture.run().gameOverPanel->activeSelf());
}

TEST(RunRevive, ThreeAdvertRevivesPerRunThenTheButtonGoesUntilTheNextRun) {
    platform::FakeRewardedAdSdk sdk;
    RunFixture fixture({.hazardsTouch = false});
    auto adverts = std::make_shared<ReviveAdverts>(sdk);
    fixture.services().advertRequests = adverts;
    // One pass flushes the SDK first, then counts a reward that has arrived, then steps the game,
    // so the run's frame sees LifeSaves already raised.
    auto frame = [&](int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            sdk.Flush();
            adverts->Frame(fixture.engine());
            fixture.harness().Step();
        }
    };
    frame();
    EXPECT_EQ(fixture.engine().settings().GetInt("LifeSaves"), 0);
    for (int revive = 1; revive <= 3; ++revive) {
        SCOPED_TRACE("revive " + std::to_string(revive));
        fixture.run().DoObstacleHit(Constants::EVIL_POT);
        frame();
        ASSERT_TRUE(RunFixture::Click(fixture.run().buttonSaveMeWatchAd));
        // Checked before another frame runs: the press by itself must not revive.
        EXPECT_TRUE(GameManager::playerHasDied) << "the revive waits for the reward";
        frame(3);
        EXPECT_FALSE(GameManager::playerHasDied);
        EXPECT_TRUE(fixture.run().isRunnerImmune());
        EXPECT_EQ(fixture.engine().time().timeScale(), 1.0f);
        // The total grows by exactly one per advert: 1, 2, then 3.
        EXPECT_EQ(fixture.engine().settings().GetInt("LifeSaves"), revive);
        adverts->Reload();
        // Leaves frames for the new advert to load before the next death needs it.
        frame(10);
    }
    EXPECT_TRUE(adverts->rewardedOffMainThread)
        << "the reward came from the advert network's thread";
    EXPECT_EQ(sdk.shows(), 3);
    EXPECT_FALSE(fixture.run().adButton->gameObject().activeSelf());
    EXPECT_FALSE(fixture.run().adButton->interactable());
    EXPECT_EQ(
        std::count(fixture.events().begin(), fixture.events().end(), "watched_ad_to_save_life"), 3);

    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    frame();
    // The button is forced back on to show that the limit does not rest on hiding it. A fourth
    // advert was requested after the third revive, yet the count of shows stays at 3, so it is the
    // run that refuses.
    fixture.run().adButton->gameObject().SetActive(true);
    fixture.run().adButton->setInteractable(true);
    RunFixture::Click(fixture.run().buttonSaveMeWatchAd);
    frame(3);
    EXPECT_TRUE(fixture.run().playerCannotWatchAd);
    EXPECT_TRUE(GameManager::playerHasDied);
    EXPECT_EQ(sdk.shows(), 3);

    // A new run clears the count, and with it the three revives and the button come back.
    fixture.run().DoPlayAgain();
    frame(2);
    EXPECT_EQ(fixture.engine().settings().GetInt("LifeSaves"), 0);
    EXPECT_TRUE(fixture.run().adButton->gameObject().activeSelf());
    EXPECT_TRUE(fixture.run().adButton->interactable());
}

TEST(RunRevive, WithNoAdvertLoadedThePressOnlySendsItsEvent) {
    platform::FakeRewardedAdSdk sdk;
    // Set before ReviveAdverts is built, because its constructor already starts the load.
    sdk.behaviour().loadSucceeds = false;
    RunFixture fixture({.hazardsTouch = false});
    auto adverts = std::make_shared<ReviveAdverts>(sdk);
    fixture.services().advertRequests = adverts;
    fixture.harness().Step();
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    RunFixture::Click(fixture.run().buttonSaveMeWatchAd);
    sdk.Flush();
    fixture.harness().Step(3);
    EXPECT_TRUE(GameManager::playerHasDied);
    EXPECT_TRUE(fixture.run().gameOverPanel->activeSelf());
    // The event is sent by the press, so it does not prove that an advert was shown.
    EXPECT_EQ(fixture.events(), std::vector<std::string>{"watched_ad_to_save_life"});
    EXPECT_EQ(sdk.shows(), 0);
}

TEST(RunPurchases, TheProfileBalanceAloneCountsAndABuyChangesTheProfileAtOnce) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                // 749 is one short of the feather's price of 750. The 300 picked
                                // up below would make 1049, so a purchase that counted the run's
                                // own ASA would go through and fail the test.
                                p.setNoOfAsa(749);
                                p.setNoOfGroundnutPeel(1);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().DoASAPickup(300);
    fixture.run().PauseGame();
    fixture.harness().Step();

    ASSERT_TRUE(RunFixture::Click(fixture.run().pausePurchaseFeather));
    EXPECT_TRUE(fixture.harness().Logged("number of asa 749"));
    EXPECT_TRUE(fixture.harness().Logged("not enough funds"));
    EXPECT_EQ(RunFixture::TextOf(fixture.run().purchaseSuccessPanelText),
              "Sorry,\nInsufficient ASA");
    EXPECT_TRUE(fixture.run().purchaseSuccessPanel->activeSelf());
    EXPECT_EQ(fixture.profile().getNoOfFeatherMagnet(), 0);
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 749);
    RunFixture::Click(fixture.run().purchaseSuccessPanelDissmissBtn);
    EXPECT_FALSE(fixture.run().purchaseSuccessPanel->activeSelf());

    ASSERT_TRUE(RunFixture::Click(fixture.run().pausePurchaseGnutPeel));
    EXPECT_EQ(RunFixture::TextOf(fixture.run().purchaseSuccessPanelText),
              "Loading...\nPlease Wait");
    // The peel costs 400: the balance goes from 749 to 349 and the count from 1 to 2, in the
    // profile and on the run's display alike, while the 300 ASA of the session stay untouched.
    EXPECT_EQ(fixture.profile().getNoOfGroundnutPeel(), 2);
    EXPECT_EQ(fixture.run().groundnutPeelCount, 2);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().groundnutPeelTextGameplay), "2");
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 349);
    EXPECT_EQ(fixture.run().sessionASACount, 300);
    EXPECT_EQ(fixture.events(), std::vector<std::string>{"purchased_groundntpeel_pause_menu"});
    fixture.harness().Step(2);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().purchaseSuccessPanelText), "Loading...\nPlease Wait")
        << "without a network the purchase is kept in the profile and waits for the next record "
           "post";
    EXPECT_TRUE(GameManager::gamePaused);
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
}

TEST(RunPurchases, EachPauseMenuItemRaisesItsOwnCount) {
    // Pointers to members let one loop body press a different button and read a different count
    // for each item.
    struct Case {
        engine::Ref<engine::Button> GameManager::*button;
        int (PlayerData::*count)() const;
        int GameManager::*display;
        int price;
        const char* event;
    };
    for (Case c : {Case{&GameManager::pausePurchaseFeather, &PlayerData::getNoOfFeatherMagnet,
                        &GameManager::featherCount, 750, "purchased_feather_pause_menu"},
                   Case{&GameManager::pausePurchaseSuperSandals, &PlayerData::getNoOfSuperSandals,
                        &GameManager::kittoCount, 750, "purchased_super_sandals_pause_menu"},
                   Case{&GameManager::pausePurchaseBroomstick, &PlayerData::getNoOfBroomstick,
                        &GameManager::broomStickCount, 750, "purchased_broomstick_pause_menu"}}) {
        SCOPED_TRACE(c.event);
        // A fresh fixture per item starts again from 1000 ASA and an empty event list, so each
        // case ends at 250 ASA with exactly its own event.
        RunFixture fixture(
            {.profile = [](PlayerData& p) { p.setNoOfAsa(1000); }, .hazardsTouch = false});
        fixture.harness().Step();
        fixture.run().PauseGame();
        ASSERT_TRUE(RunFixture::Click(fixture.run().*c.button));
        EXPECT_EQ((fixture.profile().*c.count)(), 1);
        EXPECT_EQ(fixture.run().*c.display, 1);
        EXPECT_EQ(fixture.profile().getNoOfAsa(), 1000 - c.price);
        EXPECT_EQ(fixture.events(), std::vector<std::string>{c.event});
    }
}
