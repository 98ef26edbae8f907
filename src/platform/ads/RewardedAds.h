#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// The handlers a rewarded advert calls. The advert network may call them on any thread, so a
/// handler only logs and sets flags that the next frame applies.
struct RewardedAdEvents {
    /// The advert finished loading.
    std::function<void()> onAdLoaded;
    /// The advert could not load; the network's message.
    std::function<void(const std::string& message)> onAdFailedToLoad;
    /// The advert is opening full screen.
    std::function<void()> onAdOpening;
    /// The advert could not be shown; the network's message.
    std::function<void(const std::string& message)> onAdFailedToShow;
    /// The player watched far enough to earn the reward (the network's amount and type).
    std::function<void(double amount, const std::string& type)> onUserEarnedReward;
    /// The advert was closed.
    std::function<void()> onAdClosed;
};

/// One rewarded video advert of the advertising SDK: load it, ask whether it is loaded, show it.
/// Its six events arrive through `events`, set before `LoadAd`.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    /// The handlers of this advert's events.
    RewardedAdEvents events;
    /// Starts loading with a default request; `onAdLoaded` or `onAdFailedToLoad` follows.
    virtual void LoadAd() = 0;
    /// True once loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded advert; opening, reward and closing events follow.
    virtual void Show() = 0;
};

/// The rewarded-video advertising SDK: initialise it with the app's id, then make adverts for an
/// ad unit id.
class RewardedAdSdk {
  public:
    virtual ~RewardedAdSdk() = default;
    /// Initialises the SDK with the advertising application id.
    virtual void Initialize(std::string_view appId) = 0;
    /// A new, unloaded advert of the ad unit `adUnitId`.
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) = 0;
};

/// The SDK of a device with no advert network: its adverts never load, so every request for one
/// does nothing.
class NoAdvertNetwork : public RewardedAdSdk {
  public:
    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;
};

/// What the run asks of the app's advert manager: show an advert for a reward (caller id 1 =
/// 500 ASA, 2 = revive). The advert manager puts itself in the game's services
/// (`Services::advertRequests`); with none there a request does nothing, as when no advert is
/// loaded.
class AdvertRequests {
  public:
    virtual ~AdvertRequests() = default;
    /// Shows an advert for the reward `callerId` if one is loaded; otherwise does nothing.
    virtual void UserChoseToWatchAd(int callerId) = 0;
    /// True when an advert is loaded and a request would show it now.
    virtual bool IsAdvertReady() const { return true; }
};

}  // namespace platform
