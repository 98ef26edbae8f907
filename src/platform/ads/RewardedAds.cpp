/*
 * Supplies adverts that can never be loaded or shown, for a device without an advert network.
 */
#include "platform/ads/RewardedAds.h"

namespace platform {
namespace {

// Failures are reported from inside the call itself, on the caller's thread, so a handler runs
// before LoadAd or Show returns.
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

}  // namespace

void NoAdvertNetwork::Initialize(std::string_view) {}

std::unique_ptr<RewardedAd> NoAdvertNetwork::CreateRewardedAd(std::string_view) {
    return std::make_unique<NoAdvert>();
}

}  // namespace platform
