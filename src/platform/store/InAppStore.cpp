/*
 * Answers a start with failure and a restore with false, both before the call returns.
 */
#include "platform/store/InAppStore.h"

namespace platform {

void NoStore::Initialize(const std::vector<std::string>&, StoreListener& listener) {
    listener.OnInitializeFailed("No store on this device");
}

void NoStore::RestoreTransactions(std::function<void(bool)> done) {
    if (done) done(false);
}

}  // namespace platform
