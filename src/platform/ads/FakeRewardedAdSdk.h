#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ads/RewardedAds.h"

namespace platform {

/// A rewarded-advert SDK for tests. Its adverts load at once (or fail, when told to) and, when
/// shown, deliver opening, reward (unless told the player closes early) and closing on the
/// network's own thread, in order, as real advert networks do. `Flush` waits for every delivery
/// so far.
class FakeRewardedAdSdk : public RewardedAdSdk {
  public:
    /// What the fake adverts do; tests change it between steps.
    struct Behaviour {
        /// Loads succeed (else fail with "no fill").
        bool loadSucceeds = true;
        /// A shown advert pays its reward before it closes.
        bool earnsReward = true;
        /// Shows fail with "show failed".
        bool showFails = false;
    };

    FakeRewardedAdSdk();
    ~FakeRewardedAdSdk() override;

    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;

    /// Waits until every event delivery started so far has been made.
    void Flush();

    /// The behaviour of adverts loaded or shown from now on.
    Behaviour& behaviour() { return shared->behaviour; }
    /// The application id given to `Initialize`.
    std::string appId() const;
    /// How many adverts were shown, and how many rewards paid.
    int shows() const { return shared->shows.load(); }
    int rewards() const { return shared->rewards.load(); }

  private:
    struct Shared {
        Behaviour behaviour;
        std::atomic<int> shows{0};
        std::atomic<int> rewards{0};
        mutable std::mutex lock;
        std::condition_variable changed;
        std::deque<std::function<void()>> deliveries;
        bool delivering = false;
        bool stopping = false;
        std::string appId;
    };
    class FakeAd;

    void Deliver();

    std::shared_ptr<Shared> shared;
    std::thread network;
};

}  // namespace platform
