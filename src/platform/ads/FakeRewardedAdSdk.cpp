#include "platform/ads/FakeRewardedAdSdk.h"

#include <utility>

namespace platform {

class FakeRewardedAdSdk::FakeAd : public RewardedAd {
  public:
    explicit FakeAd(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    void LoadAd() override {
        bool succeeds;
        {
            std::lock_guard guard(shared->lock);
            succeeds = shared->behaviour.loadSucceeds;
        }
        loaded = succeeds;
        RewardedAdEvents handlers = events;
        Deliver([handlers, succeeds] {
            if (succeeds) {
                if (handlers.onAdLoaded) handlers.onAdLoaded();
            } else if (handlers.onAdFailedToLoad) {
                handlers.onAdFailedToLoad("no fill");
            }
        });
    }

    bool IsLoaded() const override { return loaded.load(); }

    void Show() override {
        Behaviour now;
        {
            std::lock_guard guard(shared->lock);
            now = shared->behaviour;
        }
        RewardedAdEvents handlers = events;
        if (!loaded.exchange(false) || now.showFails) {
            Deliver([handlers] {
                if (handlers.onAdFailedToShow) handlers.onAdFailedToShow("show failed");
            });
            return;
        }
        shared->shows++;
        if (now.earnsReward) shared->rewards++;
        Deliver([handlers, earns = now.earnsReward] {
            if (handlers.onAdOpening) handlers.onAdOpening();
            if (earns && handlers.onUserEarnedReward) handlers.onUserEarnedReward(1.0, "Reward");
            if (handlers.onAdClosed) handlers.onAdClosed();
        });
    }

  private:
    // Events travel on a thread of their own, as an advert network's callbacks do.
    void Deliver(std::function<void()> delivery) {
        std::lock_guard guard(shared->lock);
        shared->deliveries.emplace_back(std::move(delivery));
    }

    std::shared_ptr<Shared> shared;
    std::atomic<bool> loaded{false};
};

FakeRewardedAdSdk::FakeRewardedAdSdk() : shared(std::make_shared<Shared>()) {}

FakeRewardedAdSdk::~FakeRewardedAdSdk() {
    Flush();
}

void FakeRewardedAdSdk::Initialize(std::string_view id) {
    std::lock_guard guard(shared->lock);
    shared->appId = std::string(id);
}

std::unique_ptr<RewardedAd> FakeRewardedAdSdk::CreateRewardedAd(std::string_view) {
    return std::make_unique<FakeAd>(shared);
}

void FakeRewardedAdSdk::Flush() {
    // A delivery may start another (an opening advert asks for the next one), so wait in rounds
    // until none is left; each round only sees what the previous one started.
    constexpr int MAX_ROUNDS = 64;
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        std::vector<std::thread> running;
        {
            std::lock_guard guard(shared->lock);
            running.swap(shared->deliveries);
        }
        if (running.empty()) return;
        for (std::thread& delivery : running) delivery.join();
    }
}

std::string FakeRewardedAdSdk::appId() const {
    std::lock_guard guard(shared->lock);
    return shared->appId;
}

}  // namespace platform
