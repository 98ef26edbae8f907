/*
 * Kills the runner in the gameplay scene, then plays the rewarded-advert revive through taps on
 * the screen. One test lets the one-second countdown run out before it closes the advert and
 * expects a living runner and one counted life save; the other closes it halfway and expects
 * neither. The fixture gives the advert network to the services and keeps a raw pointer to it, so
 * that a test can change its timings while the scene runs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "e2e/ScreenTaps.h"
#include "economy/AdManager.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "run/GameManager.h"
#include "support/GameplaySceneTest.h"

namespace {

// The real gameplay scene with the desktop advert network (a one-second countdown).
class DesktopRevive : public testsupport::GameplaySceneTest {
  protected:
    void ChangeServices(platform::Services& services) override {
        auto desktop =
            std::make_unique<platform::DesktopAdNetwork>(platform::DesktopAdNetwork::Settings{
                .loadDelaySeconds = 0.05, .countdownSeconds = 1.0});
        // Must come before the move below, which empties `desktop`. The services own the network
        // from then on, so this pointer is good only while they hold it.
        network = desktop.get();
        services.advertSdk = std::move(desktop);
    }
    std::string AdvertButtonLabel() {
        return run->buttonSaveMeWatchAd->gameObject().GetComponentInChildren<engine::Text>()->text;
    }

    platform::DesktopAdNetwork* network = nullptr;
};

}  // namespace

TEST_F(DesktopRevive, WatchAnAdOnTheGameOverPanelRevivesTheRunner) {
    run->DoObstacleHit(Constants::EVIL_POT);
    harness.Step();
    ASSERT_TRUE(GameManager::playerHasDied);
    EXPECT_LT(run->buttonSaveMeCowry->normalColor.r, 1.0f)
        << "no cowrie: the cowrie revive looks disabled";
    ASSERT_TRUE(testsupport::WaitFor(
        harness, [] { return AdManager::Instance->IsAdvertReady(); }, 5.0));
    harness.Step();
    EXPECT_EQ(AdvertButtonLabel(), "WATCH AN AD");
    EXPECT_EQ(run->buttonSaveMeWatchAd->normalColor.r, 1.0f);

    ASSERT_TRUE(e2e::TapObject(harness, "SaveMeWatchAdButton"));
    ASSERT_NE(engine::GameObject::Find("DesktopAdvert"), nullptr) << "the advert covers the game";
    // The game clock stands still under the advert, so the countdown has to run on unscaled time
    // for the 1.1 s below to finish it.
    EXPECT_EQ(harness.engine().time().timeScale(), 0.0f);
    harness.StepSeconds(1.1);
    EXPECT_TRUE(GameManager::playerHasDied) << "no revive before the advert is closed";
    ASSERT_TRUE(e2e::TapObject(harness, "AdvertCloseButton"));
    ASSERT_TRUE(testsupport::WaitFor(
        harness, [] { return !GameManager::playerHasDied; }, 5.0));
    EXPECT_FALSE(run->gameOverPanel->activeSelf());
    EXPECT_EQ(harness.engine().time().timeScale(), 1.0f);
    EXPECT_TRUE(run->isRunnerImmune());
    harness.Step(2);
    EXPECT_EQ(harness.engine().settings().GetInt(AdManager::LIFE_SAVES), 1);
}

TEST_F(DesktopRevive, AnAdvertClosedEarlyLeavesTheRunnerDeadAndTheButtonSaysWhenTheNextIsLoading) {
    // Reaches only loads started from now on: the first advert is already loading with the 0.05 s
    // delay, or the 5 s wait below would run out.
    network->setSettings({.loadDelaySeconds = 30.0, .countdownSeconds = 1.0});
    ASSERT_TRUE(testsupport::WaitFor(
        harness, [] { return AdManager::Instance->IsAdvertReady(); }, 5.0));
    run->DoObstacleHit(Constants::EVIL_POT);
    harness.Step();
    ASSERT_TRUE(e2e::TapObject(harness, "SaveMeWatchAdButton"));
    harness.StepSeconds(0.5);
    ASSERT_TRUE(e2e::TapObject(harness, "AdvertCloseButton"));
    // Half a second is far short of the 30 s the next load takes, so the button must still say
    // that it is loading.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(GameManager::playerHasDied);
    EXPECT_TRUE(run->gameOverPanel->activeSelf());
    EXPECT_EQ(AdvertButtonLabel(), "ADVERT LOADING...");
    EXPECT_LT(run->buttonSaveMeWatchAd->normalColor.r, 1.0f);
    EXPECT_EQ(harness.engine().settings().GetInt(AdManager::LIFE_SAVES), 0);
}
