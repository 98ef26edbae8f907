/*
 * Plays a store in memory whose payments happen only when Pay is called. Pay and
 * RestoreTransactions hand transactions to the listener, and a Complete answer moves them from
 * `unconfirmed` to `consumed`. Initialize must run before Pay or Refuse, because both call the
 * listener without testing it.
 */
#include "platform/store/FakeStore.h"

#include <algorithm>

namespace platform {

void FakeStore::Initialize(const std::vector<std::string>& productIds,
                           StoreListener& gameListener) {
    listener = &gameListener;
    if (!initializeFailure.empty()) {
        listener->OnInitializeFailed(initializeFailure);
        return;
    }
    products.clear();
    for (const std::string& id : productIds) {
        auto price = prices.find(id);
        if (price != prices.end()) products.push_back({id, "fake." + id, true, price->second});
    }
    initialised = true;
    listener->OnInitialized();
}

const StoreProduct* FakeStore::FindProduct(std::string_view id) const {
    auto found = std::find_if(products.begin(), products.end(),
                              [&](const StoreProduct& p) { return p.id == id; });
    return found == products.end() ? nullptr : &*found;
}

void FakeStore::ConfirmPendingPurchase(std::string_view transactionId) {
    auto found = std::find_if(unconfirmed.begin(), unconfirmed.end(), [&](const StorePurchase& p) {
        return p.transactionId == transactionId;
    });
    // A transaction confirmed inside ProcessPurchase and then answered Complete gets here twice;
    // the second call finds nothing, so `consumed` lists it once.
    if (found == unconfirmed.end()) return;
    consumed.push_back(found->transactionId);
    unconfirmed.erase(found);
}

void FakeStore::RestoreTransactions(std::function<void(bool)> done) {
    // Iterates over a copy, since confirming erases from `unconfirmed`.
    std::vector<StorePurchase> again = unconfirmed;
    for (const StorePurchase& purchase : again) {
        if (listener && listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
            ConfirmPendingPurchase(purchase.transactionId);
    }
    if (done) done(true);
}

PurchaseProcessingResult FakeStore::Pay(const std::string& productId, std::string transactionId) {
    // Only made-up ids advance the counter, so the first is "fake-transaction-1".
    if (transactionId.empty()) transactionId = "fake-transaction-" + std::to_string(++paid);
    StorePurchase purchase{productId, transactionId};
    // Stored before the listener is called, so that it can already confirm the transaction from
    // its callback.
    unconfirmed.push_back(purchase);
    PurchaseProcessingResult result = listener->ProcessPurchase(purchase);
    if (result == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(transactionId);
    return result;
}

void FakeStore::Refuse(const std::string& productId, const std::string& reason) {
    const StoreProduct* product = FindProduct(productId);
    // An unknown product is still reported, as a bare entry with its id.
    listener->OnPurchaseFailed(product ? *product : StoreProduct{productId, "", false, ""}, reason);
}

}  // namespace platform
