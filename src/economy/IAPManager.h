#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/PurchaseLedger.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "frontend/CounterWidgets.h"
#include "platform/Services.h"
#include "platform/store/InAppStore.h"

/// The real-money cowry packs: registers the six products with the store, publishes their
/// prices, starts a purchase when a pack button is pressed and credits each paid transaction
/// exactly once; last week's leaderboard prizes are kept the same way. A transaction stays pending
/// in the store, and in the game's own ledger, until a record post carrying its cowries has been
/// answered "Success"; several can wait at once; after a restart the record the server returns at
/// sign-in tells whether the credit landed. Lives across scenes; each scene it serves hands it its
/// message panel and counters when it opens.
class IAPManager : public engine::Component,
                   private platform::StoreListener,
                   private platform::RecordPostWatcher {
  public:
    /// The live manager; null before the first.
    static engine::Ref<IAPManager> instance;

    /// One cowry pack of the store.
    struct Pack {
        std::string_view productId;
        int cowries;
        std::string_view analyticsEvent;
    };
    /// The six packs, cheapest first.
    static const std::array<Pack, 6> PACKS;

    /// The product ids, as the store knows them.
    const std::string cowry10 = "cowry_10", cowry25 = "cowry_25", cowry55 = "cowry_55",
                      cowry100 = "cowry_100", cowry225 = "cowry_225", cowry350 = "cowry_350";

    /// Scene data of the screen served now: the counters, the message panel and its text.
    CounterWidgets counters;
    engine::Ref<engine::GameObject> purchaseSuccesPanel;
    engine::Ref<engine::Text> purchaseSuccessPanelText;

    /// A pack button was pressed and the credit is not yet confirmed by the server.
    bool isPurchasing = false;
    /// A record post of this manager is outstanding.
    bool isWorking = false;
    /// The last failure and the last reply of its record post.
    std::string errorMessage;
    std::string responseText;

    /// The messages of the packs.
    static constexpr const char* UNRECOGNISED_TEXT = "Purchase Unsuccesful!!!\nPlease try again...";
    static constexpr const char* NOT_SAVED_TEXT =
        "Your cowries are safe!\nThey will be saved with your next update.";

    IAPManager();
    ~IAPManager() override;

    /// Becomes `instance` (surviving scene loads), reads the ledger and watches record posts, or
    /// destroys this copy when a live one exists.
    void Awake() override;
    /// Initialises the store (once).
    void Start() override;
    /// Takes up what the store reported, credits waiting purchases, posts the record and
    /// completes the transactions whose credit the server confirmed.
    void Update() override;
    /// Stops watching record posts.
    void OnDestroy() override;

    /// Takes the widgets of the screen that opened.
    void Serve(const CounterWidgets& screenCounters, engine::Ref<engine::GameObject> panel,
               engine::Ref<engine::Text> panelText);

    /// Registers the six products and initialises the store (once).
    void InitializePurchasing();
    /// Start buying one pack.
    void BuyCowry10();
    void BuyCowry25();
    void BuyCowry55();
    void BuyCowry100();
    void BuyCowry225();
    void BuyCowry350();
    /// Start buying the product `productId`.
    void BuyProductID(std::string_view productId);
    /// Asks the store to report earlier transactions again (Apple platforms only).
    void RestorePurchases();
    /// Adds the leaderboard prize of last week's `place`, named by its stored-setting `key`, to
    /// the signed-in profile and keeps it in the ledger, like a paid pack, until a record post
    /// carrying it is answered "Success"; true when it was added now, false when the ledger holds
    /// it already (it is in the profile, or is credited again after a restart) or nobody is
    /// signed in.
    bool CreditPrize(const std::string& key, int place);

    /// The prices last published, in pack order (empty until the store is ready).
    const std::vector<std::string>& publishedPrices() const { return prices; }
    /// The game's ledger of unconfirmed transactions.
    const PurchaseLedger& ledger() const { return *book; }

  private:
    // Store callbacks (any thread): they only queue what happened.
    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    platform::PurchaseProcessingResult ProcessPurchase(
        const platform::StorePurchase& purchase) override;
    void OnPurchaseFailed(const platform::StoreProduct& product,
                          const std::string& reason) override;
    // Record posts of every screen.
    void BeforeRecordPost() override;
    void AfterRecordPost(const std::shared_ptr<engine::WebRequest>& request) override;

    struct Report;
    void TakeReports();
    void ReconcileOnce(const PlayerData& player);
    void Reconcile(const PlayerData& player);
    void CreditWaiting(PlayerData& player);
    void ConfirmLanded();
    void Complete(const PurchaseLedger::Entry& entry);
    void Credit(PlayerData& player, const PurchaseLedger::Entry& entry);
    engine::Task UpdatePlayerData(std::vector<std::string> transactionIds);
    void FinishJob(const std::vector<int>& cowries);
    void ShowMessage(const std::string& text);
    void PublishPrices();
    static const Pack* PackOf(std::string_view productId);
    platform::InAppStore& Store();

    struct WatchedPost {
        std::shared_ptr<engine::WebRequest> request;
        std::vector<std::string> transactionIds;
    };

    std::unique_ptr<PurchaseLedger> book;
    std::mutex reportsLock;
    std::vector<Report> reports;
    std::vector<WatchedPost> watched;
    std::vector<std::string> prices;
    std::vector<std::string> creditedNow;
    std::string reconciledPlayer;
    bool initialising = false;
    bool postWanted = false;
};
