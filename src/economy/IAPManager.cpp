/*
 * Carries cowry purchases from the store's report to a record saved on the server. Store callbacks
 * queue reports under a lock; Update moves them into the ledger and, once a player is signed in,
 * credits waiting entries to the profile and posts the record. BeforeRecordPost and
 * AfterRecordPost tie record posts to the entries they carry, and a successful post makes Complete
 * settle the entry and drop it. The ledger outlives a restart, after which Reconcile decides
 * whether a credit reached the server. Leaderboard prizes share this path and are told apart by a
 * non-zero place.
 */
#include "economy/IAPManager.h"

#include <fmt/format.h>

#include <variant>

#include "economy/EconomySupport.h"
#include "foundation/Constants.h"
#include "foundation/MyEvents.h"
#include "foundation/PlayerData.h"
#include "foundation/Singleton.h"
#include "motion/SoundController.h"
#include "online/LeaderboardPrizes.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/analytics/Analytics.h"

engine::Ref<IAPManager> IAPManager::instance;

// The order matters: prices are published in it and CowryPriceLabels matches them to its texts by
// position. The number in an id must equal the pack's cowries, because FinishJob rebuilds the id
// from the amount, 55 giving "cowry_55".
const std::array<IAPManager::Pack, 6> IAPManager::PACKS{{
    {"cowry_10", 10, Constants::COWRY_PURCHASE_500},
    {"cowry_25", 25, Constants::COWRY_PURCHASE_1000},
    {"cowry_55", 55, Constants::COWRY_PURCHASE_2000},
    {"cowry_100", 100, Constants::COWRY_PURCHASE_3500},
    {"cowry_225", 225, Constants::COWRY_PURCHASE_7000},
    {"cowry_350", 350, Constants::COWRY_PURCHASE_15500},
}};

namespace {

// One type for each store callback, holding its arguments by value because a report is read after
// the callback has returned.
struct Initialised {};
struct InitialiseFailed {
    std::string reason;
};
struct Paid {
    platform::StorePurchase purchase;
};
struct NotPaid {
    platform::StoreProduct product;
    std::string reason;
};

const char* PlatformName(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case engine::RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case engine::RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
    }
    return "Unknown";
}

const char* CreditName(const PurchaseLedger::Entry& entry) {
    return entry.place ? "Prize" : "Purchase";
}

}  // namespace

struct IAPManager::Report {
    std::variant<Initialised, InitialiseFailed, Paid, NotPaid> what;
};

// Both are defined below Report because building and destroying the queue of reports needs its
// complete type.
IAPManager::IAPManager() = default;
IAPManager::~IAPManager() = default;

// The result points into the static pack table, so it stays valid for the whole run; an unknown id
// gives null.
const IAPManager::Pack* IAPManager::PackOf(std::string_view productId) {
    for (const Pack& pack : PACKS) {
        // Ordinal comparison: "Cowry_55" is not a pack of ours.
        if (pack.productId == productId) return &pack;
    }
    return nullptr;
}

void IAPManager::Awake() {
    // A copy that loses the claim leaves here without a ledger and without watching record posts.
    // Start and Update therefore test for the live instance before they do anything.
    if (!ClaimSingleton(instance, *this)) return;
    book = std::make_unique<PurchaseLedger>(engine().paths().dataFolder());
    if (!book->readable())
        engine().log().Write(fmt::format(
            "Purchase ledger {} unreadable: kept until the next purchase", book->file().string()));
    platform::Services::Of(engine()).recordPostWatcher = this;
}

platform::InAppStore& IAPManager::Store() {
    return *platform::Services::Of(engine()).store;
}

void IAPManager::OnDestroy() {
    platform::Services& services = platform::Services::Of(engine());
    // The comparison keeps a rejected copy from unhooking the live manager when it is destroyed.
    if (services.recordPostWatcher == this) services.recordPostWatcher = nullptr;
}

void IAPManager::Start() {
    if (instance.get() == this) InitializePurchasing();
}

void IAPManager::Serve(const CounterWidgets& screenCounters, engine::Ref<engine::GameObject> panel,
                       engine::Ref<engine::Text> panelText) {
    // Each call replaces all three, so counters and messages go to the screen served last, even
    // for a purchase begun on an earlier one.
    counters = screenCounters;
    purchaseSuccesPanel = std::move(panel);
    purchaseSuccessPanelText = std::move(panelText);
}

void IAPManager::InitializePurchasing() {
    // The flag blocks a second request while the first is unanswered. A failure report clears it
    // in TakeReports, so a later call can try again; after a success the store's own state blocks
    // the repeat.
    if (initialising || Store().IsInitialized()) return;
    initialising = true;
    std::vector<std::string> ids;
    for (const Pack& pack : PACKS) ids.emplace_back(pack.productId);
    Store().Initialize(ids, *this);
}

void IAPManager::BuyCowry10() {
    BuyProductID(cowry10);
}
void IAPManager::BuyCowry25() {
    BuyProductID(cowry25);
}
void IAPManager::BuyCowry55() {
    BuyProductID(cowry55);
}
void IAPManager::BuyCowry100() {
    BuyProductID(cowry100);
}
void IAPManager::BuyCowry225() {
    BuyProductID(cowry225);
}
void IAPManager::BuyCowry350() {
    BuyProductID(cowry350);
}

// Starts a purchase without waiting for it: the outcome arrives later through ProcessPurchase or
// OnPurchaseFailed. An unknown id and a product that can't be bought now end the same way, with a
// log entry and no request to the store.
void IAPManager::BuyProductID(std::string_view productId) {
    isPurchasing = true;
    platform::InAppStore& store = Store();
    if (!store.IsInitialized()) {
        engine().log().Write("BuyProductID FAIL. Not initialized.");
        return;
    }
    const platform::StoreProduct* product = store.FindProduct(productId);
    if (!product || !product->availableToPurchase) {
        engine().log().Write(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    engine().log().Write(fmt::format("Purchasing product asychronously: '{}'", product->id));
    store.InitiatePurchase(product->id);
}

void IAPManager::RestorePurchases() {
    platform::InAppStore& store = Store();
    if (!store.IsInitialized()) {
        engine().log().Write("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const engine::RuntimePlatform running = engine().application().platform();
    if (running != engine::RuntimePlatform::IPhonePlayer &&
        running != engine::RuntimePlatform::OSXPlayer) {
        engine().log().Write(
            std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
            PlatformName(running));
        return;
    }
    engine().log().Write("RestorePurchases started ...");
    // The callback holds a reference it can test, not a bare this, because the answer may come
    // after the manager has been destroyed.
    engine::Ref<IAPManager> self = this;
    store.RestoreTransactions([self](bool result) {
        if (!self) return;
        self->engine().log().Write(std::string("RestorePurchases continuing: ") +
                                   (result ? "True" : "False") +
                                   ". If no further messages, no purchases available to restore.");
    });
}

// The key names the prize both in the ledger and in the stored settings. False means nothing was
// credited: no signed-in player, no prize for that place, or a key the ledger did not accept. On
// success the prize is in the profile at once, but its entry stays until a record post carrying it
// succeeds.
bool IAPManager::CreditPrize(const std::string& key, int place) {
    PlayerData* player = economy::Profile();
    const LeaderboardPrize* prize = LastWeekPrize(place);
    if (!player || player->getPlayerId().empty() || !prize) return false;
    // What the ledger holds from before must be settled first, or this new credit would be taken
    // for one that never reached the server.
    ReconcileOnce(*player);
    if (!book->Add(key, std::string(prize->title), 0, place)) return false;
    Credit(*player, *book->Find(key));
    if (!book->writeError().empty())
        engine().log().Write("Purchase ledger not written: " + book->writeError());
    return true;
}

void IAPManager::OnInitialized() {
    std::lock_guard guard(reportsLock);
    reports.push_back({Initialised{}});
}

void IAPManager::OnInitializeFailed(const std::string& reason) {
    std::lock_guard guard(reportsLock);
    reports.push_back({InitialiseFailed{reason}});
}

// Queues the payment and credits nothing itself; the cowries follow in Update. The answer to the
// store depends on the constant pack table alone, so it is worked out after the lock is released.
platform::PurchaseProcessingResult IAPManager::ProcessPurchase(
    const platform::StorePurchase& purchase) {
    {
        std::lock_guard guard(reportsLock);
        reports.push_back({Paid{purchase}});
    }
    // A pack of ours stays pending until the server has its cowries; anything else is not ours
    // to credit and is consumed at once.
    return PackOf(purchase.productId) ? platform::PurchaseProcessingResult::Pending
                                      : platform::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const platform::StoreProduct& product,
                                  const std::string& reason) {
    std::lock_guard guard(reportsLock);
    reports.push_back({NotPaid{product, reason}});
}

// Notes the wealth this post will carry. After a restart, Reconcile looks for the same values in
// the signed-in profile to tell whether the post arrived.
void IAPManager::BeforeRecordPost() {
    // Written before the post leaves, so after a crash the ledger knows every record that may
    // have reached the server.
    if (PlayerData* player = economy::Profile())
        book->NoteRecordPosted(
            PurchaseLedger::WealthOf(online::RecordValues::FromProfile(*player)));
}

void IAPManager::AfterRecordPost(const std::shared_ptr<engine::WebRequest>& request) {
    WatchedPost post{request, {}};
    for (const PurchaseLedger::Entry& entry : book->entries()) {
        // An entry not yet credited isn't part of the record just sent, so this post's success
        // must not complete it; it waits for a later post. A post that carries no credited entry
        // isn't watched.
        if (!entry.creditedPlayer.empty()) post.transactionIds.push_back(entry.transactionId);
    }
    if (!post.transactionIds.empty()) watched.push_back(std::move(post));
}

void IAPManager::Update() {
    if (instance.get() != this) return;
    // Reports are taken even before sign-in, so a payment reaches the ledger without waiting for a
    // player. Reconciling comes before crediting because it may turn a lost credit back into a
    // waiting one, which CreditWaiting then picks up in the same frame.
    TakeReports();
    ConfirmLanded();
    PlayerData* player = economy::Profile();
    // Nothing is credited before sign-in: the record the server returns then decides whether a
    // credit made before a restart landed.
    if (!player || player->getPlayerId().empty()) return;
    ReconcileOnce(*player);
    CreditWaiting(*player);
}

void IAPManager::TakeReports() {
    std::vector<Report> taken;
    {
        std::lock_guard guard(reportsLock);
        // Swapping empties the queue in one step and frees the lock before the reports are
        // handled, so a callback that arrives meanwhile can queue its report for the next frame.
        taken.swap(reports);
    }
    for (Report& report : taken) {
        if (std::holds_alternative<Initialised>(report.what)) {
            engine().log().Write("OnInitialized: PASS");
            PublishPrices();
        } else if (auto* failed = std::get_if<InitialiseFailed>(&report.what)) {
            initialising = false;
            engine().log().Write("OnInitializeFailed InitializationFailureReason:" +
                                 failed->reason);
        } else if (auto* paid = std::get_if<Paid>(&report.what)) {
            const Pack* pack = PackOf(paid->purchase.productId);
            if (!pack) {
                engine().log().Write("Purchase Failed");
                ShowMessage(UNRECOGNISED_TEXT);
                economy::PlayEffect(&SoundController::PlayErrorSound);
                continue;
            }
            // A transaction reported again (after a restart) is credited once, by its id.
            if (book->Add(paid->purchase.transactionId, paid->purchase.productId, pack->cowries))
                engine().log().Write(fmt::format("Give the player {} cowries", pack->cowries));
            if (!book->writeError().empty())
                engine().log().Write("Purchase ledger not written: " + book->writeError());
        } else if (auto* notPaid = std::get_if<NotPaid>(&report.what)) {
            isPurchasing = false;
            engine().log().Write(
                fmt::format("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}",
                            notPaid->product.storeSpecificId, notPaid->reason));
        }
    }
}

void IAPManager::PublishPrices() {
    prices.clear();
    for (const Pack& pack : PACKS) {
        const platform::StoreProduct* product = Store().FindProduct(pack.productId);
        // A product the store doesn't know gets an empty string, which keeps the later prices in
        // their places: without "cowry_55" the third entry is empty and the fourth still belongs
        // to "cowry_100".
        prices.push_back(product ? product->localizedPriceString : std::string());
    }
    if (MyEvents* events = MyEvents::current.get()) events->IAPIntializationComplete(prices);
}

void IAPManager::ReconcileOnce(const PlayerData& player) {
    // Runs once for a player who has signed in, because the comparison holds just for the profile
    // as the server returned it. Run again after a new credit whose post is still under way, it
    // would find no match, take the credit for lost and add it twice.
    if (reconciledPlayer == player.getPlayerId()) return;
    reconciledPlayer = player.getPlayerId();
    Reconcile(player);
}

void IAPManager::Reconcile(const PlayerData& player) {
    const PurchaseLedger::Wealth now =
        PurchaseLedger::WealthOf(online::RecordValues::FromProfile(player));
    // A copy is walked because Complete and MarkUncredited change the ledger inside the loop.
    std::vector<PurchaseLedger::Entry> entries = book->entries();
    for (const PurchaseLedger::Entry& entry : entries) {
        // Credits given to another player can't be judged from this profile and stay until that
        // player signs in.
        if (entry.creditedPlayer != player.getPlayerId()) continue;
        // Suppose a post carried 155 cowries after a credit of 55. If the returned profile matches
        // that post, the credit landed and is completed; if it still shows the 100 from before,
        // the entry becomes uncredited and CreditWaiting adds the 55 again.
        const bool landed = std::find(entry.postedRecords.begin(), entry.postedRecords.end(),
                                      now) != entry.postedRecords.end();
        // A prize whose save was written down before the ledger lost it is on the server.
        const int prizeState = entry.place ? engine().settings().GetInt(entry.transactionId, 0) : 0;
        if (landed || prizeState == PRIZE_SAVED || prizeState == PRIZE_CLAIMED) {
            engine().log().Write(fmt::format("{} {} reached the server before the restart",
                                             CreditName(entry), entry.transactionId));
            Complete(entry);
        } else {
            engine().log().Write(fmt::format("{} {} never reached the server: credited again",
                                             CreditName(entry), entry.transactionId));
            book->MarkUncredited(entry.transactionId);
        }
    }
}

// Runs each frame and normally finds nothing. Credit marks an entry with the player's id before
// the post starts, which keeps the next frame from crediting it again and lets AfterRecordPost
// count it as carried. Waiting entries share one post: packs of 10 and 25 add 35 cowries and send
// a single record.
void IAPManager::CreditWaiting(PlayerData& player) {
    std::vector<std::string> ids;
    std::vector<PurchaseLedger::Entry> entries = book->entries();
    for (const PurchaseLedger::Entry& entry : entries) {
        if (!entry.creditedPlayer.empty()) continue;
        Credit(player, entry);
        ids.push_back(entry.transactionId);
        if (const Pack* pack = entry.place ? nullptr : PackOf(entry.productId))
            platform::Services::Of(engine()).analytics->CustomEvent(pack->analyticsEvent);
    }
    if (ids.empty()) return;
    economy::PlayEffect(&SoundController::PlayPurchaseSound);
    counters.Show(player);
    StartCoroutine(UpdatePlayerData(std::move(ids)));
}

// Drops each finished post from the watch list, whatever its result. A failed one leaves its
// entries in the ledger for a later post to carry. Two posts may carry the same entry, so an id
// already completed by the first is no longer found for the second.
void IAPManager::ConfirmLanded() {
    std::erase_if(watched, [&](const WatchedPost& post) {
        if (!post.request->isDone()) return false;
        if (post.request->isNetworkError() || !online::IsSuccess(post.request->getText()))
            return true;
        for (const std::string& id : post.transactionIds) {
            if (const PurchaseLedger::Entry* entry = book->Find(id)) Complete(*entry);
        }
        return true;
    });
}

void IAPManager::Credit(PlayerData& player, const PurchaseLedger::Entry& entry) {
    if (entry.place) {
        if (const LeaderboardPrize* prize = LastWeekPrize(entry.place)) GrantPrize(player, *prize);
    } else {
        AddToCountOf(player, ItemKind::Cowrie, entry.cowries);
    }
    // The player's id is kept with the credit so that Reconcile compares it with the right profile
    // after a restart.
    book->MarkCredited(entry.transactionId, player.getPlayerId());
}

void IAPManager::Complete(const PurchaseLedger::Entry& entry) {
    // Copied because the entry may be the ledger's own, which Remove takes away.
    const std::string id = entry.transactionId;
    if (entry.place) {
        // Written down before the ledger forgets the prize, so no crash in between credits it
        // twice; a claim finished meanwhile stays finished.
        if (engine().settings().GetInt(id, 0) != PRIZE_CLAIMED)
            engine().settings().SetInt(id, PRIZE_SAVED);
    } else {
        // Confirmed before the entry is removed. In the other order, a crash in between would
        // leave the purchase pending with no entry to recognise it by, and a repeated report would
        // credit it a second time.
        Store().ConfirmPendingPurchase(id);
    }
    book->Remove(id);
}

engine::Task IAPManager::UpdatePlayerData(std::vector<std::string> transactionIds) {
    // The amounts are read before the wait, because Update may confirm the post and remove the
    // entries before this coroutine resumes. Prizes are left out, so an empty list means the post
    // carried no purchase to announce.
    std::vector<int> cowries;
    for (const std::string& id : transactionIds) {
        const PurchaseLedger::Entry* entry = book->Find(id);
        if (entry && !entry->place) cowries.push_back(entry->cowries);
    }
    isWorking = true;
    online::WebApi api(engine());
    auto request = api.PostRecord(api.BaseUrl());
    co_await engine::WaitForRequest{request};

    const online::ReplyKind kind = api.Judge(*request);
    isWorking = false;
    if (kind == online::ReplyKind::NetworkFailure) {
        errorMessage = request->getError();
        engine().log().Tell("Network error" + errorMessage);
    } else {
        responseText = request->getText();
        engine().log().Write(online::ReplyForLog(responseText));
        // Looked up again after the wait, since the profile that was credited may be gone by now.
        PlayerData* player = economy::Profile();
        if (kind == online::ReplyKind::Success && player &&
            online::ApplyRecordReply(responseText, *player)) {
            // Settles the entries before the player is told, without relying on Update having seen
            // the finished request first.
            ConfirmLanded();
            FinishJob(cowries);
            co_return;
        }
        if (kind != online::ReplyKind::Returning) errorMessage = online::ReplyForLog(responseText);
    }
    // The cowries stay in the profile and in the ledger: the next record post of any screen
    // carries them, and its "Success" completes the purchase. A prize credited again says
    // nothing here: the leaderboard's claim offers it.
    if (cowries.empty()) co_return;
    ShowMessage(NOT_SAVED_TEXT);
    economy::PlayEffect(&SoundController::PlayErrorSound);
}

// Builds one line for each purchased pack, so 10 and 25 give two lines in a single message. An
// amount that matches no pack is left out, and with no lines at all the panel stays as it was.
void IAPManager::FinishJob(const std::vector<int>& cowries) {
    isPurchasing = false;
    if (PlayerData* player = economy::Profile()) counters.Show(*player);
    std::string message;
    for (int amount : cowries) {
        if (!PackOf(fmt::format("cowry_{}", amount))) continue;
        if (!message.empty()) message += "\n";
        message += fmt::format("You have purchased {} cowries", amount);
    }
    if (!message.empty()) ShowMessage(message);
    engine().log().Write(online::ReplyForLog(responseText) + "DONE IN FINISH FUNCTION");
}

void IAPManager::ShowMessage(const std::string& text) {
    economy::SetText(purchaseSuccessPanelText, text);
    economy::Show(purchaseSuccesPanel, true);
}
