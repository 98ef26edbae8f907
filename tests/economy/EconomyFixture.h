/*
 * Builds the shop screen with its pack and advert managers over a real server process, and gives
 * tests short ways to read what the player, the screen, the fake store and the server each hold.
 * SetUp installs the web client and the services first, then loads the scene, then creates the
 * player's record on the server and copies the reply into the profile. A test then acts through
 * the managers or the fakes, steps a frame so that work begins, calls Settle, and compares the
 * local counts with Stored.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/MenuPages.h"
#include "content/SharedObjects.h"
#include "content/ui/UiKit.h"
#include "e2e/ScreenTaps.h"
#include "economy/AdManager.h"
#include "economy/IAPManager.h"
#include "economy/ShopMenuController.h"
#include "engine/AudioSource.h"
#include "engine/SceneHarness.h"
#include "engine/net/CurlWebClient.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "frontend/CounterWidgets.h"
#include "motion/SoundController.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/ads/FakeRewardedAdSdk.h"
#include "platform/analytics/Analytics.h"
#include "platform/store/FakeStore.h"
#include "support/LocalServer.h"
#include "support/WaitForServer.h"

// A signed-in player on a real dusk-server, in a screen of the shop page with the app-wide
// objects (sound, the cowry packs' and the adverts' managers), a fake store and a fake advert
// network.
class EconomyFixture : public ::testing::Test {
  protected:
    static constexpr const char* PLAYER_ID = "gp-shop";

    void SetUp() override {
        ASSERT_TRUE(server.running()) << "dusk-server did not start";
        harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
        auto made = platform::Services::InMemory();
        auto fakeStore = std::make_unique<platform::FakeStore>();
        // Each price contains its own pack id, so a price shown on the wrong card is noticed:
        // cowry_25 costs "NGN cowry_25".
        for (const char* id :
             {"cowry_10", "cowry_25", "cowry_55", "cowry_100", "cowry_225", "cowry_350"})
            fakeStore->prices[id] = std::string("NGN ") + id;
        // The raw pointers are taken before the moves, which leave the local owners empty.
        store = fakeStore.get();
        made->store = std::move(fakeStore);
        auto fakeAdverts = std::make_unique<platform::FakeRewardedAdSdk>();
        adverts = fakeAdverts.get();
        made->advertSdk = std::move(fakeAdverts);
        services = &platform::Services::Install(harness.engine(), std::move(made));
        // Needed before the first post, since Api().BaseUrl() is where the tests' requests go.
        services->webApi.baseUrl = server.baseUrl();
        harness.engine().scenes().Register("ShopTestScene",
                                           [this](engine::Engine& e) { BuildScreen(e); });
        ASSERT_TRUE(harness.Load("ShopTestScene"));
        GameController::instance->isSfxOn = true;
        // The profile is filled from the server's own reply, so both sides start from the same
        // record. The reply has to be awaited before it can be judged and applied.
        auto create =
            Api().Post(Api().BaseUrl(), "player_create.php",
                       online::RecordValues{.playerId = PLAYER_ID, .username = "Ada"}.Form(), "");
        ASSERT_TRUE(Await(create));
        ASSERT_EQ(Api().Judge(*create), online::ReplyKind::Success) << create->getText();
        ASSERT_TRUE(online::ApplyRecordReply(create->getText(), player())) << create->getText();
        harness.Step();
    }

    // The screen: the app-wide objects, the counters and the shop page.
    void BuildScreen(engine::Engine& e) {
        AddPersistentObjects(e);
        AddMyEvents(e);
        engine::GameObject& canvas = uikit::Canvas(e, "ShopCanvas");
        // Filled before BuildShopPage, which is handed the labels to show the counts in. Counter()
        // later finds the same labels by their "Count " names, so the two spellings must agree.
        CounterWidgets counters;
        for (const auto& item : ItemKinds()) {
            counters[item.kind] = &uikit::Label(canvas, "Count " + std::string(item.name), "",
                                                uikit::Place::FromTop(10, {10, 10}), 10);
        }
        engine::GameObject& area = uikit::Panel(
            canvas, "ShopArea", uikit::Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {0, -300}},
            {0, 0, 0, 0});
        BuildShopPage(e, area, counters);
    }

    PlayerData& player() { return *PlayerData::instance; }
    ShopMenuController& Shop() { return *harness.engine().FindObjectOfType<ShopMenuController>(); }
    IAPManager& Packs() { return *IAPManager::instance; }
    online::WebApi Api() { return online::WebApi(harness.engine()); }
    // The cast to a reference throws std::bad_cast when the installed analytics is not the
    // recording kind, so a test that swaps it must not call this.
    const std::vector<std::string>& AnalyticsEvents() {
        return dynamic_cast<platform::RecordingAnalytics&>(*services->analytics).events;
    }
    std::string Counter(ItemKind kind) {
        auto* object = engine::GameObject::Find("Count " + std::string(Item(kind).name));
        return object ? object->GetComponent<engine::Text>()->text : "";
    }
    // The effect the sound player played last ("purchase", "error"), empty when none.
    std::string LastEffect() {
        SoundController* sound = SoundController::instance.get();
        return sound && sound->mySecondAudio ? sound->mySecondAudio->lastOneShot() : "";
    }
    // A count tells a new effect from an older one of the same name, which LastEffect alone
    // cannot.
    int EffectsPlayed() {
        SoundController* sound = SoundController::instance.get();
        return sound && sound->mySecondAudio ? sound->mySecondAudio->oneShotCount() : 0;
    }
    // False when no answer came within 5 s, so callers assert the result before they read the
    // reply.
    bool Await(const std::shared_ptr<engine::WebRequest>& request) {
        return testsupport::WaitFor(
            harness, [&] { return request->isDone(); }, 5.0);
    }
    // Runs frames until no record post of the shop or of the packs is outstanding.
    bool Settle() {
        // Both flags are also false before any post has begun, so tests step a frame after a
        // payment or a press before they wait here.
        return testsupport::WaitFor(
            harness, [&] { return !Shop().isWorking && !Packs().isWorking; }, 5.0);
    }
    // The record the server keeps for the player.
    online::RecordValues Stored() {
        // Posting the create call again for a known player returns the record already kept, which
        // makes it usable as a read. On a reply that cannot be parsed the test is marked failed
        // and whatever `stored` then holds is returned.
        auto request = Api().Post(Api().BaseUrl(), "player_create.php",
                                  online::RecordValues{.playerId = PLAYER_ID}.Form(), PLAYER_ID);
        online::RecordValues stored;
        EXPECT_TRUE(Await(request));
        EXPECT_TRUE(online::ParseRecordReply(request->getText(), stored)) << request->getText();
        return stored;
    }
    // The shop's own message panel; the pack manager has a separate one.
    std::string Message() { return Shop().purchaseSuccessPanelText->text; }
    bool MessageShown() { return Shop().purchaseSuccesPanel->activeSelf(); }
    void DismissMessage() { Shop().purchaseSuccesPanel->SetActive(false); }

    // Members are destroyed in reverse order, so the harness and its web client go before the
    // server they talk to.
    testsupport::LocalServer server{DUSK_SERVER};
    engine::SceneHarness harness;
    platform::Services* services = nullptr;
    // Borrowed from the services: a test that replaces services->store must not use this pointer
    // afterwards.
    platform::FakeStore* store = nullptr;
    platform::FakeRewardedAdSdk* adverts = nullptr;
};
