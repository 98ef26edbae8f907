/*
 * Simulates a rewarded-advert network with one background thread and a queue. Adverts decide the
 * outcome of a load or show at the call, then queue a function that fires the handlers; the thread
 * runs these outside the lock. SDK and adverts share one state object through shared pointers, so
 * an advert can outlive the SDK, though events it queues after that are not delivered. Flush waits
 * until the queue is empty and no delivery is running.
 */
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
        // Set before the event is queued, so a handler for onAdLoaded already sees IsLoaded as
        // true.
        loaded = succeeds;
        // The delivery holds its own copy of the handlers and so does not depend on the advert
        // still existing when it runs.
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
        // The exchange runs first and uses up the load even when showFails is set, so each Show
        // needs a fresh LoadAd.
        if (!loaded.exchange(false) || now.showFails) {
            Deliver([handlers] {
                if (handlers.onAdFailedToShow) handlers.onAdFailedToShow("show failed");
            });
            return;
        }
        shared->shows++;
        if (now.earnsReward) shared->rewards++;
        // All three events go in one delivery, so no other advert's events can come between them.
        Deliver([handlers, earns = now.earnsReward] {
            if (handlers.onAdOpening) handlers.onAdOpening();
            if (earns && handlers.onUserEarnedReward) handlers.onUserEarnedReward(1.0, "Reward");
            if (handlers.onAdClosed) handlers.onAdClosed();
        });
    }

  private:
    void Deliver(std::function<void()> delivery) {
        std::lock_guard guard(shared->lock);
        shared->deliveries.push_back(std::move(delivery));
        shared->changed.notify_all();
    }

    std::shared_ptr<Shared> shared;
    std::atomic<bool> loaded{false};
};

FakeRewardedAdSdk::FakeRewardedAdSdk() : shared(std::make_shared<Shared>()) {
    // Started in the constructor body because the thread uses shared at once.
    network = std::thread([this] { Deliver(); });
}

FakeRewardedAdSdk::~FakeRewardedAdSdk() {
    Flush();
    {
        std::lock_guard guard(shared->lock);
        shared->stopping = true;
        shared->changed.notify_all();
    }
    network.join();
}

// The network's thread: runs the queued deliveries one at a time, oldest first.
void FakeRewardedAdSdk::Deliver() {
    std::unique_lock guard(shared->lock);
    while (true) {
        shared->changed.wait(guard,
                             [&] { return shared->stopping || !shared->deliveries.empty(); });
        // Checking the queue rather than stopping lets deliveries still waiting at shutdown run
        // before the thread ends.
        if (shared->deliveries.empty()) return;
        std::function<void()> delivery = std::move(shared->deliveries.front());
        shared->deliveries.pop_front();
        // Covers the gap in which the queue is empty but a handler is still running, which Flush
        // must wait out.
        shared->delivering = true;
        // A handler may call LoadAd or Show, which take this same non-recursive lock.
        guard.unlock();
        delivery();
        guard.lock();
        shared->delivering = false;
        shared->changed.notify_all();
    }
}

void FakeRewardedAdSdk::Initialize(std::string_view id) {
    std::lock_guard guard(shared->lock);
    shared->appId = std::string(id);
}

std::unique_ptr<RewardedAd> FakeRewardedAdSdk::CreateRewardedAd(std::string_view) {
    return std::make_unique<FakeAd>(shared);
}

// Must not be called from a handler: delivering stays true until the handler returns, so the wait
// would never end.
void FakeRewardedAdSdk::Flush() {
    std::unique_lock guard(shared->lock);
    shared->changed.wait(guard, [&] { return shared->deliveries.empty() && !shared->delivering; });
}

std::string FakeRewardedAdSdk::appId() const {
    std::lock_guard guard(shared->lock);
    return shared->appId;
}

}  // namespace platform
