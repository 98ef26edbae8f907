#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/InAppStore.h"

namespace platform {

/// The store a desktop player buys from. Its products, titles, prices and currency come from
/// "store-settings.json" in the data folder (written with the defaults when missing). A purchase
/// opens the store's own dialog over the game (product, price, BUY, CANCEL); every confirmed
/// purchase becomes a transaction with its own id, kept in "store-ledger.json" (written
/// atomically) until the game confirms it, and reported again at every start until then.
/// The settings' "failure" ("none", "declined", "cancelled", "not-initialised") makes every
/// purchase fail that way, to try the game's failure paths.
class DesktopStore : public InAppStore {
  public:
    /// The settings file's name.
    static constexpr const char* SETTINGS_FILE = "store-settings.json";
    /// The ledger file's name.
    static constexpr const char* LEDGER_FILE = "store-ledger.json";

    /// A store keeping its files in `dataFolder`.
    explicit DesktopStore(std::filesystem::path dataFolder);
    ~DesktopStore() override;

    void Initialize(const std::vector<std::string>& productIds, StoreListener& listener) override;
    bool IsInitialized() const override;
    const StoreProduct* FindProduct(std::string_view id) const override;
    void InitiatePurchase(std::string_view id) override;
    void ConfirmPendingPurchase(std::string_view transactionId) override;
    bool SupportsRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override;

    /// The transactions paid and not yet confirmed, oldest first.
    std::vector<StorePurchase> UnconfirmedTransactions() const;

  private:
    struct Core;
    std::shared_ptr<Core> core;
};

}  // namespace platform
