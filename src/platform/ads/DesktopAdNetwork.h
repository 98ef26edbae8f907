#pragma once

#include <filesystem>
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
/// when missing).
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

    /// A network with its settings read from (or written to) `dataFolder`.
    explicit DesktopAdNetwork(const std::filesystem::path& dataFolder);
    /// A network with the given settings (tests).
    explicit DesktopAdNetwork(Settings settings);
    ~DesktopAdNetwork() override;

    void Initialize(std::string_view appId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(std::string_view adUnitId) override;

    /// Waits until every event due so far has been delivered (tests).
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
