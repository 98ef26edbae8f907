#include "platform/store/InAppStore.h"

namespace platform {
namespace {

// Without a store nothing can be bought: it answers every start with a failure.
class NoStore : public InAppStore {
  public:
    void Initialize(const std::vector<std::string>&, StoreListener& listener) override {
        listener.OnInitializeFailed("No store on this device");
    }
    bool IsInitialized() const override { return false; }
    const StoreProduct* FindProduct(std::string_view) const override { return nullptr; }
    void InitiatePurchase(std::string_view) override {}
    void ConfirmPendingPurchase(std::string_view) override {}
    bool SupportsRestore() const override { return false; }
    void RestoreTransactions(std::function<void(bool)> done) override {
        if (done) done(false);
    }
};

std::unique_ptr<InAppStore>& Installed() {
    static std::unique_ptr<InAppStore> store;
    return store;
}

}  // namespace

InAppStore& InAppStore::Current() {
    static NoStore none;
    auto& store = Installed();
    return store ? *store : static_cast<InAppStore&>(none);
}

void InAppStore::Install(std::unique_ptr<InAppStore> store) { Installed() = std::move(store); }

}  // namespace platform
