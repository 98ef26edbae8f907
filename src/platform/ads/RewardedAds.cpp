#include "platform/ads/RewardedAds.h"

#include <mutex>

namespace platform {
namespace {

// Until a real advert network is installed no advert ever loads, so every request does nothing.
class NoAdvert : public RewardedAd {
  public:
    void LoadAd() override {
        if (events.onAdFailedToLoad) events.onAdFailedToLoad("No advert network on this device");
    }
    bool IsLoaded() const override { return false; }
    void Show() override {
        if (events.onAdFailedToShow) events.onAdFailedToShow("No advert network on this device");
    }
};

class NoAdvertNetwork : public RewardedAdSdk {
  public:
    void Initialize(std::string_view) override {}
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view) override {
        return std::make_unique<NoAdvert>();
    }
};

std::unique_ptr<RewardedAdSdk>& InstalledSdk() {
    static std::unique_ptr<RewardedAdSdk> sdk;
    return sdk;
}

std::mutex requestsLock;
std::shared_ptr<AdvertRequests>& InstalledRequests() {
    static std::shared_ptr<AdvertRequests> requests;
    return requests;
}

}  // namespace

RewardedAdSdk& RewardedAdSdk::Current() {
    static NoAdvertNetwork none;
    auto& sdk = InstalledSdk();
    // A reference to an installed SDK is good only until the next Install, which destroys that
    // SDK.
    return sdk ? *sdk : static_cast<RewardedAdSdk&>(none);
}

void RewardedAdSdk::Install(std::unique_ptr<RewardedAdSdk> sdk) {
    InstalledSdk() = std::move(sdk);
}

std::shared_ptr<AdvertRequests> AdvertRequests::Current() {
    std::lock_guard guard(requestsLock);
    // The returned copy is made before the lock is released and keeps the manager alive even if
    // another is installed meanwhile.
    return InstalledRequests();
}

void AdvertRequests::Install(std::shared_ptr<AdvertRequests> requests) {
    std::lock_guard guard(requestsLock);
    InstalledRequests() = std::move(requests);
}

}  // namespace platform
