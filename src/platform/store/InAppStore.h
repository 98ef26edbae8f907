#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One product of the store as the store describes it.
struct StoreProduct {
    /// The game's id of the product ("cowry_55").
    std::string id;
    /// The id the store itself keeps for it.
    std::string storeSpecificId;
    /// True when the product can be bought now.
    bool availableToPurchase = false;
    /// The price as the store shows it to this player ("₦2,000.00").
    std::string localizedPriceString;
};

/// One paid transaction the store reports.
struct StorePurchase {
    /// The product bought.
    std::string productId;
    /// The store's id of this transaction, unique for every payment.
    std::string transactionId;
};

/// How the game answers a processed purchase: complete (consumed; the store forgets it) or
/// pending (the store keeps it and reports it again at the next start until it is confirmed).
enum class PurchaseProcessingResult { Complete, Pending };

/// What the store calls back. The store may call from any thread, so a listener only records
/// what happened for the next frame to apply.
class StoreListener {
  public:
    virtual ~StoreListener() = default;
    /// The store is ready; its products can be looked up.
    virtual void OnInitialized() = 0;
    /// The store could not start; its reason.
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    /// A transaction was paid (or is reported again while it is unconfirmed).
    virtual PurchaseProcessingResult ProcessPurchase(const StorePurchase& purchase) = 0;
    /// A purchase did not go through (declined, cancelled); the store's reason.
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
};

/// The platform's in-app purchase service for consumable products.
class InAppStore {
  public:
    virtual ~InAppStore() = default;
    /// Registers the consumable products `productIds` and starts the store; `listener` (which
    /// must outlive the store's use) hears the answer and every later purchase.
    virtual void Initialize(const std::vector<std::string>& productIds,
                            StoreListener& listener) = 0;
    /// True once the store reported itself ready.
    virtual bool IsInitialized() const = 0;
    /// The product `id` among the registered ones, or null (ids compared exactly).
    virtual const StoreProduct* FindProduct(std::string_view id) const = 0;
    /// Starts buying `id`; the store shows its own dialog and answers through the listener.
    virtual void InitiatePurchase(std::string_view id) = 0;
    /// The game has credited the pending transaction `transactionId`: the store forgets it.
    virtual void ConfirmPendingPurchase(std::string_view transactionId) = 0;
    /// True on the stores that restore earlier transactions (Apple's).
    virtual bool SupportsRestore() const = 0;
    /// Asks the store to report earlier transactions again; `done` receives the success flag.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

/// The store of a device with none: it answers every start with a failure, so nothing can be
/// bought.
class NoStore : public InAppStore {
  public:
    void Initialize(const std::vector<std::string>& productIds, StoreListener& listener) override;
    bool IsInitialized() const override { return false; }
    const StoreProduct* FindProduct(std::string_view) const override { return nullptr; }
    void InitiatePurchase(std::string_view) override {}
    void ConfirmPendingPurchase(std::string_view) override {}
    bool SupportsRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;
};

}  // namespace platform
