/*
 * Plays pretend rewarded adverts for the desktop, with random failures, delays and a countdown
 * screen drawn by the game. The network and its adverts share one state object, which holds the
 * settings, the random generator and the event queue. Events pass through Deliver, which hands
 * them to the main-loop timer if there is one and otherwise queues them for the thread that runs
 * Run. An advert must be loaded before it is shown, and closing its screen sends the reward and
 * closing events back along the same path.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/OverlayWidgets.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int ADVERT_SORTING_ORDER = 950;

}  // namespace

// Held by shared pointer, so an advert may outlive the network that made it. The lock guards the
// queue, the settings and the random generator; the timer is set before any advert exists and is
// not changed afterwards.
struct DesktopAdNetwork::Shared : std::enable_shared_from_this<Shared> {
    struct Delivery {
        Clock::time_point due;
        std::function<void()> event;
    };

    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<Delivery> deliveries;
    // True while Run calls an event with the lock released, so that Flush does not take an empty
    // queue for finished work.
    bool delivering = false;
    bool stopping = false;
    Settings settings;
    MainLoopTimer timer;
    std::mt19937 draw{std::random_device{}()};

    // Queues an event for the network's thread, after `delay` seconds.
    void Deliver(double delay, std::function<void()> event) {
        if (timer) {
            // Dropped with the network, as the thread's queue is.
            timer(std::max(0.0, delay), [network = weak_from_this(), event = std::move(event)] {
                // A surviving advert keeps this state alive after the network is gone, so a live
                // pointer alone is not enough and `stopping` is checked too.
                if (auto live = network.lock(); live && !live->stopping) event();
            });
            return;
        }
        std::lock_guard guard(lock);
        Clock::time_point due =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::max(0.0, delay)));
        // Kept in due order, so one advert's events never overtake each other.
        auto at = std::find_if(deliveries.begin(), deliveries.end(),
                               [&](const Delivery& d) { return d.due > due; });
        // The search stops at the first strictly later event, so equal times keep their order of
        // arrival: with events due at 5 and 7, a new one due at 5 goes between them.
        deliveries.insert(at, Delivery{due, std::move(event)});
        // Run may be asleep until a later event falls due and must look at the front of the queue
        // again.
        changed.notify_all();
    }

    // The draw lies from 0 up to but not including 1, so a share of 0 never succeeds and a share
    // of 1 always does. It is locked because loads draw on the network's thread and shows on the
    // caller's.
    bool Chance(double share) {
        std::lock_guard guard(lock);
        return std::uniform_real_distribution<double>(0.0, 1.0)(draw) < share;
    }

    // Returns a copy, so a load or show works with one consistent set even if setSettings runs
    // meanwhile.
    Settings Now() const {
        std::lock_guard guard(lock);
        return settings;
    }

    // The network's thread: delivers each event when it falls due, oldest first.
    void Run() {
        std::unique_lock guard(lock);
        while (true) {
            if (stopping && deliveries.empty()) return;
            if (deliveries.empty()) {
                changed.wait(guard);
                continue;
            }
            // While stopping, an event queued after the destructor emptied the queue runs at once
            // instead of holding up the join until it is due.
            if (Clock::now() < deliveries.front().due && !stopping) {
                changed.wait_until(guard, deliveries.front().due);
                continue;
            }
            // Moved out and removed before the lock is released, because other threads may change
            // the queue while the event runs.
            std::function<void()> event = std::move(deliveries.front().event);
            deliveries.pop_front();
            delivering = true;
            // The event may itself call Chance or Deliver, which take this same lock, so holding
            // it here would deadlock.
            guard.unlock();
            event();
            guard.lock();
            delivering = false;
            changed.notify_all();
        }
    }
};

namespace {

// The full-screen advert, drawn by the game on the main thread. Its countdown runs on the real
// clock, since the game-over panel holds the game's time still while an advert plays.
class AdvertScreen : public engine::Component {
  public:
    // Doubles as the mark that the result is still to be reported: it is emptied once used, so the
    // advert reports once.
    std::function<void(bool rewarded)> closed;
    double remaining = 0.0;
    engine::Ref<engine::Text> countdown;

    void Update() override {
        if (remaining <= 0.0) return;
        remaining -= engine().time().unscaledDeltaTime();
        // Rounded up, so 4.2 seconds left reads as 5 and the count never shows 0 before the reward
        // is earned.
        countdown->text =
            remaining > 0.0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(remaining)))
                            : std::string("Reward earned! Close the advert");
    }

    void Close() {
        if (!closed) return;
        // Taken out and cleared before the call, so a second press returns early and OnDestroy
        // does not report again.
        auto report = std::move(closed);
        closed = nullptr;
        report(remaining <= 0.0);
        engine().Destroy(gameObject());
    }

    void OnDestroy() override {
        // Gone without its close button (the game ended): nothing was earned.
        if (closed) closed(false);
    }
};

void OpenAdvertScreen(double seconds, std::function<void(bool)> closed) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject& layer = overlay::Layer(engine, "DesktopAdvert", ADVERT_SORTING_ORDER);
    engine::GameObject& card =
        overlay::Box(layer, "AdvertCard", {0, 120}, {960, 1200}, overlay::CARD);
    overlay::Words(card, "AdvertSponsor", "A WORD FROM THE VILLAGE MARKET", {0, 480}, {900, 80}, 40,
                   overlay::LANTERN);
    overlay::Words(card, "AdvertHeadline", "Fresh coconuts,\nsweet fura\nand sandals that fly",
                   {0, 180}, {900, 360}, 70)
        .bold = true;
    overlay::Words(card, "AdvertFooter", "Advert", {0, -420}, {900, 60}, 34);
    auto& screen = layer.AddComponent<AdvertScreen>();
    screen.remaining = seconds;
    screen.closed = std::move(closed);
    screen.countdown =
        &overlay::Words(layer, "AdvertCountdown",
                        fmt::format("Reward in {} s", static_cast<int>(std::ceil(seconds))),
                        {0, -600}, {900, 90}, 52, overlay::LANTERN);
    engine::Ref<AdvertScreen> self = &screen;
    overlay::Press(layer, "AdvertCloseButton", "CLOSE", {0, -760}, {420, 150}, overlay::EMBER)
        .AddListener([self] {
            if (self) self->Close();
        });
    engine.DontDestroyOnLoad(layer);
}

}  // namespace

// The state goes from EMPTY through LOADING and LOADED to SHOWN, and a failed load puts it back to
// EMPTY. It is a shared atomic because the load's event changes it on the delivering thread,
// possibly after the advert itself is gone.
class DesktopAdNetwork::DesktopAd : public RewardedAd {
  public:
    explicit DesktopAd(std::shared_ptr<Shared> shared)
        : shared(std::move(shared)), state(std::make_shared<std::atomic<int>>(EMPTY)) {}

    void LoadAd() override {
        Settings now = shared->Now();
        // Copied, as the settings are, so the pending event does not need the advert to live and
        // later changes to `events` do not reach this load.
        RewardedAdEvents handlers = events;
        state->store(LOADING);
        auto sharedState = state;
        auto network = shared;
        shared->Deliver(now.loadDelaySeconds, [handlers, sharedState, network, now] {
            if (network->Chance(now.fillRate)) {
                // Stored before the handler runs, so IsLoaded is already true inside it.
                sharedState->store(LOADED);
                if (handlers.onAdLoaded) handlers.onAdLoaded();
            } else {
                sharedState->store(EMPTY);
                if (handlers.onAdFailedToLoad) handlers.onAdFailedToLoad("No fill");
            }
        });
    }

    bool IsLoaded() const override { return state->load() == LOADED; }

    void Show() override {
        RewardedAdEvents handlers = events;
        int expected = LOADED;
        // Checks and claims the advert in one step, so two calls cannot both show it. In any state
        // but LOADED nothing changes and the failure event is sent.
        if (!state->compare_exchange_strong(expected, SHOWN)) {
            shared->Deliver(0, [handlers] {
                if (handlers.onAdFailedToShow) handlers.onAdFailedToShow("Ad not ready");
            });
            return;
        }
        Settings now = shared->Now();
        // The advert is already marked SHOWN here, so a failed show uses it up and another LoadAd
        // is needed.
        if (shared->Chance(now.showFailRate)) {
            shared->Deliver(0, [handlers] {
                if (handlers.onAdFailedToShow) handlers.onAdFailedToShow("Internal error");
            });
            return;
        }
        // Weak, so an open screen does not keep the shared state alive; if that is gone by closing
        // time, no event is sent.
        std::weak_ptr<Shared> network = shared;
        OpenAdvertScreen(now.countdownSeconds, [network, handlers](bool rewarded) {
            auto live = network.lock();
            if (!live) return;
            // Reward and closing travel in one delivery, which keeps the reward first with no
            // other event between them.
            live->Deliver(0, [handlers, rewarded] {
                if (rewarded && handlers.onUserEarnedReward)
                    handlers.onUserEarnedReward(1.0, "Reward");
                if (handlers.onAdClosed) handlers.onAdClosed();
            });
        });
        shared->Deliver(0, [handlers] {
            if (handlers.onAdOpening) handlers.onAdOpening();
        });
    }

  private:
    static constexpr int EMPTY = 0, LOADING = 1, LOADED = 2, SHOWN = 3;
    std::shared_ptr<Shared> shared;
    std::shared_ptr<std::atomic<int>> state;
};

// Settings and timer are stored before Start, so the thread never sees them half set; with a timer
// no thread is started.
DesktopAdNetwork::DesktopAdNetwork(const std::filesystem::path& dataFolder, MainLoopTimer timer)
    : shared(std::make_shared<Shared>()) {
    shared->settings = ReadSettings(dataFolder);
    shared->timer = std::move(timer);
    if (!shared->timer) Start();
}

DesktopAdNetwork::DesktopAdNetwork(Settings settings) : shared(std::make_shared<Shared>()) {
    shared->settings = settings;
    Start();
}

// The join waits for an event in progress to finish, so the network must not be destroyed from
// inside one of its own events on that thread. Clearing the queue also releases pending loads,
// which hold the very state that owns the queue.
DesktopAdNetwork::~DesktopAdNetwork() {
    {
        std::lock_guard guard(shared->lock);
        // Events not yet due are dropped with the network; none is cut off halfway.
        shared->deliveries.clear();
        shared->stopping = true;
        shared->changed.notify_all();
    }
    // Not joinable when a timer delivers the events, since no thread was started.
    if (network.joinable()) network.join();
}

void DesktopAdNetwork::Start() {
    // The thread has its own hold on the state, which therefore lives until Run returns.
    network = std::thread([shared = shared] { shared->Run(); });
}

void DesktopAdNetwork::Initialize(std::string_view) {}

std::unique_ptr<RewardedAd> DesktopAdNetwork::CreateRewardedAd(std::string_view) {
    return std::make_unique<DesktopAd>(shared);
}

// Waits only for events already due: one sent with no delay is awaited, a load due in 1.5 seconds
// is not. Calling it from a handler on the network's thread would wait forever, as `delivering`
// stays true until that handler returns.
void DesktopAdNetwork::Flush() {
    if (shared->timer) return;
    std::unique_lock guard(shared->lock);
    shared->changed.wait(guard, [&] {
        return !shared->delivering &&
               (shared->deliveries.empty() || shared->deliveries.front().due > Clock::now());
    });
}

DesktopAdNetwork::Settings DesktopAdNetwork::settings() const {
    return shared->Now();
}

void DesktopAdNetwork::setSettings(const Settings& settings) {
    std::lock_guard guard(shared->lock);
    shared->settings = settings;
}

DesktopAdNetwork::Settings DesktopAdNetwork::ReadSettings(const std::filesystem::path& dataFolder) {
    Settings settings;
    const auto file = dataFolder / SETTINGS_FILE;
    json defaults = {{"fillRate", settings.fillRate},
                     {"showFailRate", settings.showFailRate},
                     {"loadDelaySeconds", settings.loadDelaySeconds},
                     {"countdownSeconds", settings.countdownSeconds}};
    auto text = engine::ReadWholeFile(file);
    if (!text) {
        // The result is ignored: if the file cannot be written, the defaults still apply.
        engine::WriteFileAtomically(file, defaults.dump(2) + "\n");
        return settings;
    }
    // Parsing without exceptions turns broken text into a value that is not an object, so the
    // defaults are used and the player's file is left as it is.
    json read = json::parse(*text, nullptr, false);
    if (!read.is_object()) return settings;
    // A missing key or a value that is not a number falls back alone; the other keys are still
    // read.
    auto number = [&](const char* key, double fallback) {
        return read.contains(key) && read[key].is_number() ? read[key].get<double>() : fallback;
    };
    // Values out of range are pulled to the nearest limit, so a fill rate of 1.7 becomes 1 and a
    // delay of -3 becomes 0.
    settings.fillRate = std::clamp(number("fillRate", settings.fillRate), 0.0, 1.0);
    settings.showFailRate = std::clamp(number("showFailRate", settings.showFailRate), 0.0, 1.0);
    settings.loadDelaySeconds =
        std::clamp(number("loadDelaySeconds", settings.loadDelaySeconds), 0.0, 600.0);
    settings.countdownSeconds =
        std::clamp(number("countdownSeconds", settings.countdownSeconds), 0.0, 600.0);
    return settings;
}

}  // namespace platform
