#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/store/InAppStore.h"

namespace platform {

/// A store for tests: it starts at once (or fails, when told to), knows the prices it is given,
/// and pays, cancels or declines purchases when the test says so. It keeps unconfirmed
/// transactions and what the game answered.
class FakeStore : public InAppStore {
  public:
    /// Prices by product id; products left out are unknown to the store.
    std::map<std::string, std::string> prices;
    /// `Initialize` fails with this reason when not empty.
    std::string initializeFailure;

    void Initialize(const std::vector<std::string>& productIds, StoreListener& listener) override;
    bool IsInitialized() const override { return initialised; }
    const StoreProduct* FindProduct(std::string_view id) const override;
    void InitiatePurchase(std::string_view id) override { asked.emplace_back(id); }
    void ConfirmPendingPurchase(std::string_view transactionId) override;
    bool SupportsRestore() const override { return restoreSupported; }
    void RestoreTransactions(std::function<void(bool)> done) override;

    /// Pays for `productId` as transaction `transactionId` (made up when empty) and reports it;
    /// returns what the game answered.
    PurchaseProcessingResult Pay(const std::string& productId, std::string transactionId = "");
    /// Reports the purchase of `productId` as failed for `reason`.
    void Refuse(const std::string& productId, const std::string& reason);

    /// Products the game asked to buy, in order.
    std::vector<std::string> asked;
    /// Transactions paid and neither answered complete nor confirmed.
    std::vector<StorePurchase> unconfirmed;
    /// Transaction ids the game confirmed or completed, in order.
    std::vector<std::string> consumed;
    /// Whether restoring is offered (as on Apple's stores).
    bool restoreSupported = false;

  private:
    std::vector<StoreProduct> products;
    StoreListener* listener = nullptr;
    bool initialised = false;
    int paid = 0;
};

}  // namespace platform
