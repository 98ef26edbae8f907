/*
 * Follows a cowry pack from the tap on its card to the moment the store may forget the purchase. A
 * payment made through the fake store enters the manager's ledger, is credited to the profile on a
 * later frame, and is consumed in the store only after a record post has carried it to the server.
 * The tests break that path at different points (a wrong id, a stopped server, no signed-in
 * player, a repeated report) and check that nothing is lost or credited twice.
 */
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/PurchaseButton.h"
#include "engine/ui/Button.h"
#include "foundation/Constants.h"

using e2e::TapObject;

namespace {

class CowryPacks : public EconomyFixture {
  protected:
    int Cowries() { return CountOf(player(), ItemKind::Cowrie); }
    // Reads the pack manager's panel, not the shop's, which Message() reads.
    std::string PackMessage() { return Packs().purchaseSuccessPanelText->text; }
};

}  // namespace

TEST_F(CowryPacks, TheStoresSixPricesArePublishedInPackOrderAndShownOnThePackButtons) {
    const std::vector<std::string> expected{"NGN cowry_10",  "NGN cowry_25",  "NGN cowry_55",
                                            "NGN cowry_100", "NGN cowry_225", "NGN cowry_350"};
    // Pack order is by size and not by name: sorted as text, cowry_100 would come before cowry_25.
    EXPECT_EQ(Packs().publishedPrices(), expected);
    Shop().ShowCowry();
    harness.Step();
    std::vector<std::string> shown;
    for (const char* name : {"CowryPack10", "CowryPack25", "CowryPack55", "CowryPack100",
                             "CowryPack225", "CowryPack350"}) {
        engine::GameObject* card = engine::GameObject::Find(name);
        shown.push_back(card->transform()
                            .Find("PriceRow")
                            ->Find("Price")
                            ->gameObject()
                            .GetComponent<engine::Text>()
                            ->text);
    }
    EXPECT_EQ(shown, expected) << "a screen opened after the store was ready shows the prices kept";
}

TEST_F(CowryPacks, APaidPackIsCreditedBeforeThePostAndCompletedOnlyWhenTheServerHasIt) {
    Shop().ShowCowry();
    harness.Step();
    // The tap only asks the store for the pack. No money has moved until the Pay call below, so
    // isPurchasing stays set in between.
    ASSERT_TRUE(TapObject(harness, "CowryPack55"));
    EXPECT_EQ(store->asked, std::vector<std::string>{"cowry_55"});
    EXPECT_TRUE(harness.Logged("Purchasing product asychronously: 'cowry_55'"));
    EXPECT_TRUE(Packs().isPurchasing);

    EXPECT_EQ(store->Pay("cowry_55", "t-55"), platform::PurchaseProcessingResult::Pending)
        << "the store keeps it until the server has the cowries";
    harness.Step();
    EXPECT_EQ(Cowries(), 55) << "credited before the post";
    EXPECT_TRUE(harness.Logged("Give the player 55 cowries"));
    EXPECT_EQ(AnalyticsEvents().back(), Constants::COWRY_PURCHASE_2000);
    EXPECT_EQ(LastEffect(), "purchase");
    // The cowries are in the profile already, but the post has not been confirmed, so the purchase
    // must still be open in the store.
    EXPECT_TRUE(store->consumed.empty());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PackMessage(), "You have purchased 55 cowries");
    EXPECT_TRUE(Packs().purchaseSuccesPanel->activeSelf());
    EXPECT_EQ(store->consumed, std::vector<std::string>{"t-55"});
    EXPECT_TRUE(Packs().ledger().entries().empty());
    EXPECT_FALSE(Packs().isPurchasing);
    EXPECT_EQ(Counter(ItemKind::Cowrie), "55");
    // The server's array is indexed by the item's recordSlot, not by the value of the ItemKind.
    EXPECT_EQ(Stored().counts[Item(ItemKind::Cowrie).recordSlot], 55);
    EXPECT_TRUE(harness.Logged("DONE IN FINISH FUNCTION"));
}

TEST_F(CowryPacks, APurchaseWhoseIdDiffersOnlyInLetterCaseIsRefused) {
    // Taken before the payment, so the check below proves that exactly one effect was played for
    // the refusal.
    const int effects = EffectsPlayed();
    // Complete, unlike the Pending of a known pack, tells the store to keep nothing: no cowries
    // are owed and the ledger stays empty.
    EXPECT_EQ(store->Pay("Cowry_55", "t-odd"), platform::PurchaseProcessingResult::Complete);
    harness.Step();
    EXPECT_EQ(PackMessage(), "Purchase Unsuccesful!!!\nPlease try again...");
    EXPECT_TRUE(harness.Logged("Purchase Failed"));
    EXPECT_EQ(EffectsPlayed(), effects + 1);
    EXPECT_EQ(LastEffect(), "error");
    EXPECT_EQ(Cowries(), 0);
    EXPECT_TRUE(Packs().ledger().entries().empty());
}

TEST_F(CowryPacks, TwoPurchasesInOneFrameAreBothCredited) {
    // No frame is stepped between the two payments, so one update has to handle both: 10 + 25 = 35
    // cowries, with the two messages joined by a line break.
    store->Pay("cowry_10", "t-a");
    store->Pay("cowry_25", "t-b");
    harness.Step();
    EXPECT_EQ(Cowries(), 35);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PackMessage(), "You have purchased 10 cowries\nYou have purchased 25 cowries");
    EXPECT_EQ(store->consumed, (std::vector<std::string>{"t-a", "t-b"}));
    EXPECT_EQ(Stored().counts[Item(ItemKind::Cowrie).recordSlot], 35);
}

TEST_F(CowryPacks, AFailedPostTellsThePlayerAndTheNextPostOfAnyScreenCompletesThePurchase) {
    harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
    server.Stop();
    store->Pay("cowry_100", "t-100");
    harness.Step();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(PackMessage(), IAPManager::NOT_SAVED_TEXT);
    EXPECT_EQ(LastEffect(), "error");
    EXPECT_EQ(Cowries(), 100) << "kept in the profile";
    EXPECT_TRUE(store->consumed.empty()) << "still pending in the store";
    // This entry is what remembers the unsaved purchase; it must last until some post succeeds.
    ASSERT_EQ(Packs().ledger().entries().size(), 1u);

    // The store reports it again (as after a restart): it is not credited twice.
    store->RestoreTransactions(nullptr);
    harness.Step(3);
    EXPECT_EQ(Cowries(), 100);

    ASSERT_TRUE(server.Restart());
    // Gives the player Asa to spend on the coconut. That purchase is there only to cause a record
    // post that the pack manager did not start.
    SetCountOf(player(), ItemKind::Asa, 400);
    ASSERT_TRUE(engine::GameObject::Find("Buycoconut")->GetComponent<engine::Button>()->Click());
    harness.Step();
    ASSERT_TRUE(Settle());
    // Settle can end as soon as the shop's post does; the extra frame lets the pack manager act on
    // it and consume t-100.
    harness.Step();
    EXPECT_EQ(store->consumed, std::vector<std::string>{"t-100"})
        << "the shop's post carried the cowries";
    EXPECT_TRUE(Packs().ledger().entries().empty());
    EXPECT_EQ(Stored().counts[Item(ItemKind::Cowrie).recordSlot], 100);
}

TEST_F(CowryPacks, NothingIsCreditedBeforeSignIn) {
    player().setPlayerId("");
    store->Pay("cowry_10", "t-early");
    harness.Step(3);
    EXPECT_EQ(Cowries(), 0);
    ASSERT_EQ(Packs().ledger().entries().size(), 1u) << "kept for whoever signs in";
    // The kept entry is credited to the player who is signed in when a frame finds it, and only
    // the post after that lets the store consume it.
    player().setPlayerId(PLAYER_ID);
    harness.Step();
    EXPECT_EQ(Cowries(), 10);
    ASSERT_TRUE(Settle());
    harness.Step();
    EXPECT_EQ(store->consumed, std::vector<std::string>{"t-early"});
}

TEST_F(CowryPacks, RestoringIsForApplePlatformsOnly) {
    harness.engine().application().setPlatform(engine::RuntimePlatform::Android);
    Packs().RestorePurchases();
    EXPECT_TRUE(
        harness.Logged("RestorePurchases FAIL. Not supported on this platform. Current = Android"));
    harness.engine().application().setPlatform(engine::RuntimePlatform::IPhonePlayer);
    Packs().RestorePurchases();
    EXPECT_TRUE(harness.Logged("RestorePurchases started ..."));
    EXPECT_TRUE(
        harness.Logged("RestorePurchases continuing: True. If no further messages, no purchases "
                       "available to restore."));
}

TEST_F(CowryPacks, BuyingBeforeTheStoreIsReadyOnlyLogs) {
    // This destroys the fake store, so `store` must not be used in the rest of the test.
    services->store = std::make_unique<platform::NoStore>();
    Packs().BuyCowry10();
    EXPECT_TRUE(harness.Logged("BuyProductID FAIL. Not initialized."));
}

TEST_F(CowryPacks, APrizeCreditedInTheFrameItsPlayerSignsInIsCreditedOnce) {
    // Another player signs in and the leaderboard credits their prize before the manager has
    // looked at the ledger for them.
    player().setPlayerId("gp-prize");
    const int asaBefore = CountOf(player(), ItemKind::Asa);
    // The first argument is the ledger key, and it holds the player's id and the week, so the same
    // key a second time is refused below. The rank 4 is worth 35000 Asa here.
    ASSERT_TRUE(Packs().CreditPrize("leaderboardPrize:gp-prize:2026-12-21 00:00:00", 4));
    // Several frames give the manager time to look through the ledger for the new player. If it
    // took the fresh entry for an unsaved one, the count would rise by 70000 instead of 35000.
    harness.Step(5);
    EXPECT_EQ(CountOf(player(), ItemKind::Asa), asaBefore + 35000);
    EXPECT_FALSE(harness.Logged("never reached the server: credited again"));
    EXPECT_FALSE(Packs().CreditPrize("leaderboardPrize:gp-prize:2026-12-21 00:00:00", 4))
        << "the same week's prize is in the ledger already";
}
