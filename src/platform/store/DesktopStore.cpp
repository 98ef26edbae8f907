/*
 * Runs a purchase flow out of two JSON files and an in-game dialog. Initialize reads the settings
 * and the ledger, builds the product list and reports the transactions still in the ledger;
 * InitiatePurchase opens the dialog, whose buttons lead to Answer. A bought product becomes a
 * ledger entry that is saved first and reported second, and it leaves the ledger when the listener
 * answers Complete or ConfirmPendingPurchase names it. The state sits in a shared Core that the
 * dialog's buttons hold only weakly. Initialize has to come first, since it sets the listener and
 * fills the products.
 */
#include "platform/store/DesktopStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int DIALOG_SORTING_ORDER = 900;

// The defaults a fresh settings file is written with: naira prices of the six cowry packs.
json DefaultSettings() {
    return {{"currency", "₦"},
            {"failure", "none"},
            {"products",
             {{"cowry_10", {{"title", "10 Cowries"}, {"price", "500.00"}}},
              {"cowry_25", {{"title", "25 Cowries"}, {"price", "1,000.00"}}},
              {"cowry_55", {{"title", "55 Cowries"}, {"price", "2,000.00"}}},
              {"cowry_100", {{"title", "100 Cowries"}, {"price", "3,500.00"}}},
              {"cowry_225", {{"title", "225 Cowries"}, {"price", "7,000.00"}}},
              {"cowry_350", {{"title", "350 Cowries"}, {"price", "15,500.00"}}}}}};
}

enum class Failure { None, Declined, Cancelled, NotInitialised };

// Matches the exact lower-case words; any other text, such as "Declined" with a capital, counts as
// no failure.
Failure ReadFailure(const std::string& text) {
    if (text == "declined") return Failure::Declined;
    if (text == "cancelled") return Failure::Cancelled;
    if (text == "not-initialised") return Failure::NotInitialised;
    return Failure::None;
}

// Joins the clock's milliseconds to a 64-bit random draw padded to 16 hex digits, so a draw of 255
// ends the id in 00000000000000ff. The generator is static: it is seeded once and moves on with
// each call, which keeps ids apart even within one millisecond.
std::string NewTransactionId() {
    static std::mt19937_64 draw{std::random_device{}()};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return fmt::format("desktop-{}-{:016x}",
                       std::chrono::duration_cast<std::chrono::milliseconds>(now).count(), draw());
}

}  // namespace

// Everything the store knows, held by a shared_ptr because OpenDialog calls weak_from_this, which
// gives a usable pointer only for an object owned that way.
struct DesktopStore::Core : std::enable_shared_from_this<Core> {
    std::filesystem::path folder;
    json settings;
    Failure failure = Failure::None;
    std::vector<StoreProduct> products;
    // Runs parallel to `products`: the title at an index belongs to the product at the same index,
    // so both must be cleared and filled together.
    std::vector<std::string> titles;
    std::vector<StorePurchase> ledger;
    StoreListener* listener = nullptr;
    bool initialised = false;
    // Set while a purchase waits for its BUY or CANCEL; InitiatePurchase turns away a second
    // purchase as long as it is.
    engine::Ref<engine::GameObject> dialog;

    engine::Log* Log() {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        return engine ? &engine->log() : nullptr;
    }
    void Note(const std::string& line) {
        if (auto* log = Log()) log->Write(line);
    }

    // Starts from the defaults, so there are usable settings whatever the file holds. A file that
    // cannot be read is written anew with the defaults, while one that is not a JSON object stays
    // untouched on disk. A valid object replaces the defaults whole, without merging: if it has no
    // "products", no product is available, and if it has no "failure", purchases go through.
    void LoadSettings() {
        const auto file = folder / SETTINGS_FILE;
        settings = DefaultSettings();
        if (auto text = engine::ReadWholeFile(file)) {
            json read = json::parse(*text, nullptr, false);
            if (read.is_object()) {
                settings = std::move(read);
            } else {
                Note(fmt::format("Store settings {} are not JSON: using the defaults",
                                 file.string()));
            }
        } else if (auto failed =
                       engine::WriteFileAtomically(file, DefaultSettings().dump(2) + "\n")) {
            Note("Store settings not written: " + *failed);
        }
        failure = ReadFailure(settings.value("failure", std::string("none")));
    }

    void LoadLedger() {
        ledger.clear();
        auto text = engine::ReadWholeFile(folder / LEDGER_FILE);
        if (!text) return;
        json read = json::parse(*text, nullptr, false);
        if (!read.is_object() || !read.contains("transactions") ||
            !read["transactions"].is_array()) {
            Note("Store ledger unreadable: it is kept as it is until the next purchase");
            return;
        }
        // Entries lacking an id or a product are skipped, since they could be neither confirmed
        // nor credited; the rest keep their order in the file.
        for (const json& entry : read["transactions"]) {
            if (entry.is_object() && entry.value("id", "") != "" &&
                entry.value("product", "") != "")
                ledger.push_back(
                    {entry["product"].get<std::string>(), entry["id"].get<std::string>()});
        }
    }

    // Writes the whole ledger anew each time. False tells the caller that the payment in memory
    // has no record on disk.
    bool SaveLedger() {
        json entries = json::array();
        for (const StorePurchase& purchase : ledger)
            entries.push_back({{"id", purchase.transactionId}, {"product", purchase.productId}});
        if (auto failed = engine::WriteFileAtomically(
                folder / LEDGER_FILE, json{{"transactions", entries}}.dump(2) + "\n")) {
            Note("Store ledger not written: " + *failed);
            return false;
        }
        return true;
    }

    void Forget(std::string_view transactionId) {
        auto before = ledger.size();
        std::erase_if(ledger,
                      [&](const StorePurchase& p) { return p.transactionId == transactionId; });
        // An unknown or already forgotten id changes nothing, so the file is written only when an
        // entry really went. This lets a listener confirm a transaction inside ProcessPurchase and
        // still answer Complete.
        if (ledger.size() != before) SaveLedger();
    }

    // Hands a paid transaction to the game; a transaction answered complete is consumed.
    void Report(const StorePurchase& purchase) {
        if (!listener) return;
        if (listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
            Forget(purchase.transactionId);
    }

    void ReportUnconfirmed() {
        // Works on a copy, because Report may erase from `ledger` through Forget, which would
        // invalidate the iterators of a loop over it.
        std::vector<StorePurchase> waiting = ledger;
        for (const StorePurchase& purchase : waiting) Report(purchase);
    }

    // The pointer leads into `products` and holds only until Initialize fills that vector again.
    const StoreProduct* Find(std::string_view id) const {
        auto found = std::find_if(products.begin(), products.end(),
                                  [&](const StoreProduct& p) { return p.id == id; });
        return found == products.end() ? nullptr : &*found;
    }

    void Fail(const StoreProduct& product, const std::string& reason) {
        if (listener) listener->OnPurchaseFailed(product, reason);
    }

    void Answer(const StoreProduct& product, bool bought) {
        if (dialog) dialog->engine().Destroy(*dialog);
        // Cleared before the listener hears anything, so a purchase it starts from its callback is
        // not refused as pending.
        dialog = nullptr;
        if (!bought) {
            Fail(product, "UserCancelled");
            return;
        }
        // The decline comes after BUY and before the ledger is touched, so a declined payment
        // leaves no transaction behind.
        if (failure == Failure::Declined) {
            OpenNotice("PAYMENT DECLINED",
                       "Your payment did not go through.\nNothing was charged.");
            Fail(product, "PaymentDeclined");
            return;
        }
        StorePurchase purchase{product.id, NewTransactionId()};
        ledger.push_back(purchase);
        // The payment is on record before the game hears of it, so a crash cannot lose it.
        if (!SaveLedger()) {
            // The new entry is the last one, so taking it off restores the ledger as it was and
            // the product is not reported as paid.
            ledger.pop_back();
            Fail(product, "Unknown: the store could not record the payment");
            return;
        }
        Report(purchase);
    }

    // The store's own word to the player when a payment fails, with a button that closes it.
    void OpenNotice(const std::string& title, const std::string& text) {
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject& layer =
            overlay::Layer(engine, "StoreNoticeDialog", DIALOG_SORTING_ORDER);
        engine::GameObject& card =
            overlay::Box(layer, "StoreCard", {0, 0}, {900, 620}, overlay::CARD);
        overlay::Words(card, "StoreNoticeTitle", title, {0, 200}, {840, 100}, 60, overlay::EMBER)
            .bold = true;
        overlay::Words(card, "StoreNoticeText", text, {0, 40}, {840, 160}, 44);
        engine::Ref<engine::GameObject> self = &layer;
        overlay::Press(card, "StoreNoticeOkButton", "OK", {0, -200}, {340, 150}, overlay::LANTERN)
            .AddListener([self] {
                if (self) self->engine().Destroy(*self);
            });
        engine.DontDestroyOnLoad(layer);
    }

    void OpenDialog(const StoreProduct& product, const std::string& title) {
        engine::Engine& engine = engine::Engine::Current();
        engine::GameObject& layer = overlay::Layer(engine, "StoreDialog", DIALOG_SORTING_ORDER);
        engine::GameObject& card =
            overlay::Box(layer, "StoreCard", {0, 0}, {900, 760}, overlay::CARD);
        overlay::Words(card, "StoreName", "DESKTOP STORE", {0, 300}, {840, 80}, 44,
                       overlay::LANTERN)
            .bold = true;
        overlay::Words(card, "StoreProductTitle", title, {0, 170}, {840, 110}, 72).bold = true;
        overlay::Words(card, "StoreProductPrice", product.localizedPriceString, {0, 50}, {840, 100},
                       64, overlay::LANTERN);
        overlay::Words(card, "StoreNotice", "One payment, credited once.", {0, -50}, {840, 60}, 36);
        // The buttons keep no strong hold on the store: when it is gone, lock() gives null and a
        // press does nothing. They carry the product's id rather than its address, because the
        // product list may have been rebuilt while the dialog was open.
        std::weak_ptr<Core> self = weak_from_this();
        auto answer = [self, id = product.id](bool bought) {
            auto core = self.lock();
            if (!core) return;
            if (const StoreProduct* found = core->Find(id)) core->Answer(*found, bought);
        };
        overlay::Press(card, "StoreBuyButton", "BUY", {-200, -230}, {340, 150}, overlay::LEAF)
            .AddListener([answer] { answer(true); });
        overlay::Press(card, "StoreCancelButton", "CANCEL", {200, -230}, {340, 150}, overlay::EMBER)
            .AddListener([answer] { answer(false); });
        // The dialog lives across a scene change, as the store's own window would.
        engine.DontDestroyOnLoad(layer);
        dialog = &layer;
    }
};

DesktopStore::DesktopStore(std::filesystem::path dataFolder) : core(std::make_shared<Core>()) {
    core->folder = std::move(dataFolder);
}

DesktopStore::~DesktopStore() = default;

void DesktopStore::Initialize(const std::vector<std::string>& productIds, StoreListener& listener) {
    core->listener = &listener;
    core->LoadSettings();
    core->LoadLedger();
    // Stops before the products are built or the ledger is reported; the listener hears only the
    // failure.
    if (core->failure == Failure::NotInitialised) {
        listener.OnInitializeFailed("NoProductsAvailable: the desktop store is set not to start");
        return;
    }
    const std::string currency = core->settings.value("currency", std::string());
    const json& configured =
        core->settings.contains("products") ? core->settings["products"] : json::object();
    core->products.clear();
    core->titles.clear();
    for (const std::string& id : productIds) {
        // An id missing from the settings still gets an entry, marked unavailable, with an empty
        // price and its own id as title, so FindProduct finds it.
        StoreProduct product{id, "desktop." + id, false, ""};
        std::string title = id;
        if (configured.is_object() && configured.contains(id) && configured[id].is_object()) {
            product.availableToPurchase = true;
            // The currency goes straight before the price text: "₦" and "2,000.00" give
            // "₦2,000.00". The price is never parsed as a number.
            product.localizedPriceString =
                currency + configured[id].value("price", std::string("0.00"));
            title = configured[id].value("title", id);
        }
        core->products.push_back(std::move(product));
        core->titles.push_back(std::move(title));
    }
    // Set before the callback, so a listener that asks IsInitialized or starts a purchase from
    // OnInitialized finds the store ready. Old transactions follow only after that, once their
    // products can be looked up.
    core->initialised = true;
    listener.OnInitialized();
    core->ReportUnconfirmed();
}

bool DesktopStore::IsInitialized() const {
    return core->initialised;
}

const StoreProduct* DesktopStore::FindProduct(std::string_view id) const {
    return core->Find(id);
}

void DesktopStore::InitiatePurchase(std::string_view id) {
    const StoreProduct* product = core->Find(id);
    // An unknown id or a store not yet started is ignored without a callback, as there is no
    // product to report.
    if (!core->initialised || !product) return;
    if (core->dialog) {
        core->Fail(*product, "ExistingPurchasePending");
        return;
    }
    // This setting cancels before a dialog opens, with the same reason the CANCEL button gives.
    if (core->failure == Failure::Cancelled) {
        core->Fail(*product, "UserCancelled");
        return;
    }
    // The product's offset from the start of the vector is its index, which picks the matching
    // title: the third product takes titles[2].
    const auto index = static_cast<std::size_t>(product - core->products.data());
    core->OpenDialog(*product, core->titles[index]);
}

void DesktopStore::ConfirmPendingPurchase(std::string_view transactionId) {
    core->Forget(transactionId);
}

// Reports the ledger's transactions again, then calls `done`, if given, with whether the store has
// started.
void DesktopStore::RestoreTransactions(std::function<void(bool)> done) {
    core->ReportUnconfirmed();
    if (done) done(core->initialised);
}

std::vector<StorePurchase> DesktopStore::UnconfirmedTransactions() const {
    return core->ledger;
}

}  // namespace platform
