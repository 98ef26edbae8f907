/*
 * Drives the desktop store the way the game does: Initialize with product ids and a listener,
 * InitiatePurchase, then taps on the dialog the store puts up in the scene. Listener writes down
 * each callback, so a test can compare what was heard and in what order. Prices and forced
 * failures come from a settings file in the harness's data folder. Transactions are kept there as
 * well, which is why a second store on the same folder can stand for a restart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/ScreenTaps.h"
#include "engine/AtomicFile.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Text.h"
#include "platform/store/DesktopStore.h"

namespace {

// Notes what the store tells the game; answers purchases as told.
struct Listener : platform::StoreListener {
    std::vector<std::string> heard;
    std::vector<platform::StorePurchase> paid;
    // Pending leaves a transaction open until ConfirmPendingPurchase is called for it; Complete
    // consumes it at once. A test that wants the latter sets this before buying.
    platform::PurchaseProcessingResult answer = platform::PurchaseProcessingResult::Pending;

    void OnInitialized() override { heard.push_back("initialised"); }
    void OnInitializeFailed(const std::string& reason) override {
        heard.push_back("not initialised: " + reason);
    }
    platform::PurchaseProcessingResult ProcessPurchase(
        const platform::StorePurchase& purchase) override {
        heard.push_back("paid " + purchase.productId);
        paid.push_back(purchase);
        return answer;
    }
    void OnPurchaseFailed(const platform::StoreProduct& product,
                          const std::string& reason) override {
        heard.push_back("failed " + product.id + ": " + reason);
    }
};

const std::vector<std::string> PACKS{"cowry_10",  "cowry_25",  "cowry_55",
                                     "cowry_100", "cowry_225", "cowry_350"};

class DesktopStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path Folder() { return harness.dataFolder(); }
    // Replaces the whole file. The stream is a temporary, so it is closed and its text written out
    // by the end of the statement, before a store opens the file.
    void WriteSettings(const std::string& json) {
        std::ofstream(Folder() / platform::DesktopStore::SETTINGS_FILE) << json;
    }
    // An object that is not in the scene gives an empty string, so comparing with "" also checks
    // that a dialog is not up.
    std::string Shown(std::string_view name) {
        auto* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Text>()->text : "";
    }

    engine::SceneHarness harness;
    Listener listener;
};

}  // namespace

TEST_F(DesktopStoreTest, PricesComeFromItsSettingsFileWrittenWithTheDefaultsWhenMissing) {
    platform::DesktopStore store(Folder());
    store.Initialize(PACKS, listener);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"initialised"});
    ASSERT_TRUE(store.FindProduct("cowry_55"));
    EXPECT_EQ(store.FindProduct("cowry_55")->localizedPriceString, "₦2,000.00");
    EXPECT_TRUE(std::filesystem::exists(Folder() / platform::DesktopStore::SETTINGS_FILE));
    EXPECT_EQ(store.FindProduct("Cowry_55"), nullptr) << "ids are compared exactly";

    WriteSettings(
        R"({"currency": "$", "products": {"cowry_10": {"title": "A handful", "price": "0.99"}}})");
    // The changed settings are tried on a new store, because the first one was initialised with
    // the defaults. The price string is the currency followed by the price: "$" and "0.99" give
    // "$0.99".
    platform::DesktopStore dollars(Folder());
    dollars.Initialize(PACKS, listener);
    EXPECT_EQ(dollars.FindProduct("cowry_10")->localizedPriceString, "$0.99");
    EXPECT_FALSE(dollars.FindProduct("cowry_25")->availableToPurchase)
        << "a product the store does not sell";
}

TEST_F(DesktopStoreTest, BuyingInItsDialogRecordsATransactionUntilTheGameConfirmsIt) {
    platform::DesktopStore store(Folder());
    store.Initialize(PACKS, listener);
    store.InitiatePurchase("cowry_55");
    // The dialog is looked at and tapped only after a frame has passed since the purchase was
    // asked for.
    harness.Step();
    EXPECT_EQ(Shown("StoreProductTitle"), "55 Cowries");
    EXPECT_EQ(Shown("StoreProductPrice"), "₦2,000.00");
    EXPECT_TRUE(listener.paid.empty()) << "nothing is paid before the player says so";
    ASSERT_TRUE(e2e::TapObject(harness, "StoreBuyButton"));
    ASSERT_EQ(listener.paid.size(), 1u);
    const std::string id = listener.paid[0].transactionId;
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(engine::GameObject::Find("StoreDialog"), nullptr);

    // A pending transaction is reported again at every start until it is confirmed.
    Listener later;
    platform::DesktopStore restarted(Folder());
    restarted.Initialize(PACKS, later);
    // `later` also answers Pending, so being reported again does not close the transaction. Only
    // the confirmation below does, and the third start then hears of no payment.
    ASSERT_EQ(later.paid.size(), 1u);
    EXPECT_EQ(later.paid[0].transactionId, id);
    restarted.ConfirmPendingPurchase(id);
    Listener third;
    platform::DesktopStore again(Folder());
    again.Initialize(PACKS, third);
    EXPECT_TRUE(third.paid.empty());
}

TEST_F(DesktopStoreTest, EveryPaymentIsATransactionOfItsOwn) {
    platform::DesktopStore store(Folder());
    listener.answer = platform::PurchaseProcessingResult::Complete;
    store.Initialize(PACKS, listener);
    // The same product is bought twice, so the ids can differ only if they belong to the payment
    // and not to the product.
    for (int i = 0; i < 2; ++i) {
        store.InitiatePurchase("cowry_10");
        harness.Step();
        ASSERT_TRUE(e2e::TapObject(harness, "StoreBuyButton"));
    }
    ASSERT_EQ(listener.paid.size(), 2u);
    EXPECT_NE(listener.paid[0].transactionId, listener.paid[1].transactionId);
    EXPECT_TRUE(store.UnconfirmedTransactions().empty())
        << "a purchase answered complete is consumed";
}

TEST_F(DesktopStoreTest, CancelAndTheFailureSettingDriveEveryFailure) {
    // One way for a purchase to fail: the "failure" setting, the button to tap if a dialog
    // appears, and the single message expected after "initialised". With "none" the player
    // cancels; with "declined" the player does tap buy and the payment is then refused.
    struct Case {
        const char* failure;
        bool tapBuy;
        std::string heard;
    };
    const std::vector<Case> cases{
        {"none", false, "failed cowry_25: UserCancelled"},
        {"declined", true, "failed cowry_25: PaymentDeclined"},
        {"cancelled", false, "failed cowry_25: UserCancelled"},
    };
    for (const Case& c : cases) {
        WriteSettings(std::string(R"({"failure": ")") + c.failure +
                      R"(", "currency": "₦", "products": {"cowry_25": {"price": "1,000.00"}}})");
        Listener heard;
        platform::DesktopStore store(Folder());
        store.Initialize(PACKS, heard);
        store.InitiatePurchase("cowry_25");
        harness.Step();
        // Not each failure setting needs to bring up the dialog, so a button is tapped only if it
        // is there.
        if (engine::GameObject::Find("StoreDialog"))
            ASSERT_TRUE(e2e::TapObject(harness, c.tapBuy ? "StoreBuyButton" : "StoreCancelButton"));
        EXPECT_EQ(heard.heard, (std::vector<std::string>{"initialised", c.heard})) << c.failure;
        EXPECT_TRUE(store.UnconfirmedTransactions().empty()) << c.failure;
        // A declined payment is said so by the store itself; the player closes its notice.
        const bool declined = std::string(c.failure) == "declined";
        EXPECT_EQ(Shown("StoreNoticeTitle"), declined ? "PAYMENT DECLINED" : "") << c.failure;
        // The harness lives through all the cases, so the notice is closed here to leave the scene
        // clear for the next one.
        if (declined) {
            ASSERT_TRUE(e2e::TapObject(harness, "StoreNoticeOkButton"));
            EXPECT_EQ(engine::GameObject::Find("StoreNoticeDialog"), nullptr);
        }
    }
    WriteSettings(R"({"failure": "not-initialised"})");
    Listener refused;
    platform::DesktopStore store(Folder());
    store.Initialize(PACKS, refused);
    EXPECT_FALSE(store.IsInitialized());
    ASSERT_EQ(refused.heard.size(), 1u);
    EXPECT_TRUE(refused.heard[0].starts_with("not initialised: ")) << refused.heard[0];
}
