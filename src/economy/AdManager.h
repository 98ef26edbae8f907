#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "frontend/CounterWidgets.h"
#include "platform/ads/RewardedAds.h"

/// The rewarded adverts: keeps one advert loaded, shows it when asked, and turns an earned
/// reward into what the caller asked for: 500 ASA (at most five adverts in a window of 24 hours,
/// counted in the stored "AdWatches" and "lastDate") or a revive of the runner (counted in
/// "LifeSaves"). The advert network calls back on its own thread; its events reach this
/// component only through the main thread's queue. Lives across scenes; each scene it serves
/// hands it its counters when it opens.
class AdManager : public engine::Component {
  public:
    /// The live advert manager; null before the first.
    static engine::Ref<AdManager> Instance;

    /// Caller ids of `UserChoseToWatchAd`.
    static constexpr int ASA_REWARD = 1;
    static constexpr int REVIVE_REWARD = 2;
    /// ASA adverts rewarded in one window, and the ASA each pays.
    static constexpr int MAX_ASA_ADVERTS = 5;
    static constexpr int ASA_PER_ADVERT = 500;
    /// The first and the longest wait before loading again after a failed load (real seconds).
    static constexpr double FIRST_RETRY_SECONDS = 2.0;
    static constexpr double LONGEST_RETRY_SECONDS = 64.0;
    /// The stored-settings keys.
    static constexpr const char* AD_WATCHES = "AdWatches";
    static constexpr const char* LAST_DATE = "lastDate";
    static constexpr const char* LIFE_SAVES = "LifeSaves";

    /// The advertising ids per platform (the network's own id format).
    static constexpr const char* ANDROID_APP_ID = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* ANDROID_REWARD_AD_UNIT_ID =
        "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* IOS_APP_ID = "ca-app-pub-3940256099942544~1458002511";
    static constexpr const char* IOS_REWARD_AD_UNIT_ID = "ca-app-pub-3940256099942544/1712485313";
    static constexpr const char* DESKTOP_APP_ID = "desktop-app";
    static constexpr const char* DESKTOP_REWARD_AD_UNIT_ID = "desktop-rewarded";

    /// ASA adverts rewarded since the app started.
    int noOfAdWatches = 0;
    /// The ids of the running platform.
    std::string APP_ID_FINAL;
    std::string REWARD_AD_UNIT_ID;
    /// The advert loading, loaded or showing.
    std::unique_ptr<platform::RewardedAd> rewardedAd;
    /// A revive reward waits to be counted in "LifeSaves".
    bool shouldResurrectPlayer = false;
    /// The reward the last show request asked for.
    int callerId = 0;
    /// An ASA reward waits to be applied.
    bool shouldGiveUserAsa = false;
    /// The counters of the screen served now (the ASA count is rewritten after an ASA reward).
    CounterWidgets counters;
    /// The local wall clock of the 24-hour window (tests set their own).
    std::function<std::chrono::system_clock::time_point()> localNow = [] {
        return std::chrono::system_clock::now();
    };

    /// Becomes `Instance` (surviving scene loads) and takes the run's advert requests, or
    /// destroys this copy when a live one exists.
    void Awake() override;
    /// Checks the window, picks the platform's ids, initialises the SDK and loads an advert.
    void Start() override;
    /// Applies rewards and retries a failed load when its wait is over.
    void Update() override;
    /// Stops taking the run's requests.
    void OnDestroy() override;

    /// Shows an advert for `caller_id` (1 = 500 ASA, 2 = revive) when one is loaded and the ASA
    /// window allows it; otherwise does nothing.
    void UserChoseToWatchAd(int caller_id);
    /// Starts a new window when the last began more than 24 hours ago (or none did).
    void AdShowStatus();
    /// Picks the advertising ids of the running platform.
    void CheckRuntimePlatform();
    /// Makes and loads a new advert.
    void RequestRewardedAd();
    /// Applies an ASA reward: +500 ASA in the profile, the count, the counters.
    void UpdateGameUI();
    /// True when an advert is loaded and ready to show.
    bool IsAdvertReady() const;
    /// True when the window's five ASA adverts are used up.
    bool AsaAdvertsUsedUp() const;
    /// Labels and greys `button` (the ASA advert control) by whether an advert can be watched now.
    void ShowAsaAdvertState(const engine::Ref<engine::Button>& button) const;
    /// Takes the counters of the screen that opened.
    void Serve(const CounterWidgets& screenCounters) { counters = screenCounters; }

    /// The SDK's events, on the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(double amount, const std::string& type);

    /// The stored form of a local time ("2026-12-24 21:05:00"), and back.
    static std::string FormatLocalTime(std::chrono::system_clock::time_point time);
    static bool ParseLocalTime(const std::string& text,
                               std::chrono::system_clock::time_point& time);

  private:
    platform::RewardedAdEvents Events(int generation);

    int advertGeneration = 0;
    double retryDelay = 0.0;
    double retryIn = -1.0;
    std::shared_ptr<platform::AdvertRequests> requests;
};
