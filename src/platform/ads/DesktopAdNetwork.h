#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/ads/RewardedAds.h"

namespace platform {

/// The advert network a desktop player watches. Its events arrive on the network's own thread,
/// as a real advertising SDK delivers them. An advert loads after a short delay (or fails to, by
/// the fill rate); a shown advert covers the game full screen with a countdown on the real clock
/// and a close button, and pays its reward when it is closed after the countdown has run out
/// (closing earlier pays nothing). "advert-settings.json" in the data folder holds the fill rate,
/// the share of shows that fail, the load delay and the countdown (written with the defaults
/// when missing). Where a program has no second thread (the browser), the events come through
/// the program's own main loop instead.
class DesktopAdNetwork : public RewardedAdSdk {
  public:
    /// The settings file's name.
    static constexpr const char* SETTINGS_FILE = "advert-settings.json";

    /// What the network does.
    struct Settings {
        /// Share of loads that get an advert, 0 to 1.
        double fillRate = 1.0;
        /// Share of shows that fail, 0 to 1.
        double showFailRate = 0.0;
        /// Seconds a load takes.
        double loadDelaySeconds = 1.5;
        /// Seconds an advert plays before its reward is earned.
        double countdownSeconds = 5.0;
    };

    /// Runs `event` on the program's main loop after `seconds`.
    using MainLoopTimer = std::function<void(double seconds, std::function<void()> event)>;

    /// A network with its settings read from (or written to) `dataFolder`, delivering its events
    /// on a thread of its own, or through `timer` when one is given.
    explicit DesktopAdNetwork(const std::filesystem::path& dataFolder, MainLoopTimer timer = {});
    /// A network with the given settings (tests).
    explicit DesktopAdNetwork(Settings settings);
    ~DesktopAdNetwork() override;

    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;

    /// Waits until every event due so far has been delivered (tests; at once with a timer).
    void Flush();
    /// The settings in use.
    Settings settings() const;
    /// Changes the settings of later loads and shows (tests).
    void setSettings(const Settings& settings);

    /// Reads the settings file, writing the defaults when it is missing.
    static Settings ReadSettings(const std::filesystem::path& dataFolder);

  private:
    struct Shared;
    class DesktopAd;
    void Start();

    std::shared_ptr<Shared> shared;
    std::thread network;
};

}  // namespace platform
