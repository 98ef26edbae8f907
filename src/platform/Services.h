#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/ServiceContext.h"

namespace engine {
class Engine;
class WebRequest;
}  // namespace engine

namespace platform {

class Analytics;
class AdvertRequests;
class GameService;
class InAppStore;
class RewardedAdSdk;
class SecretStore;
class ShareSheet;

/// Hears of every post of the player record, from whichever screen: the cowry packs waiting for
/// the server note what each post carried and whether it landed.
class RecordPostWatcher {
  public:
    virtual ~RecordPostWatcher() = default;
    /// The profile is about to be posted as it is now.
    virtual void BeforeRecordPost() = 0;
    /// The request that carries it.
    virtual void AfterRecordPost(const std::shared_ptr<engine::WebRequest>& request) = 0;
};

/// Where the game's web API lives: every endpoint is a base address followed by its file name.
struct WebApiAddresses {
    /// The web API base URL ("…/apis/").
    std::string baseUrl = "http://127.0.0.1:8080/apis/";
    /// The secondary base URL, used by the spinner's record post; empty: the base URL.
    std::string secondaryBaseUrl;
};

/// The services one game process reaches outside itself, made once by `main` (or by a test) and
/// handed to the engine, which keeps them for every component it runs:
///
///     platform::Services::Of(engine()).analytics->CustomEvent(Constants::APP_LAUNCH);
///
/// A new service is one member here, made in `Desktop` and in `InMemory`. Every member is set
/// except `advertRequests`, which the advert manager fills in while it lives.
struct Services : engine::ServiceContext {
    Services();
    ~Services() override;
    Services(Services&&) noexcept;
    Services& operator=(Services&&) noexcept;

    /// Named events without parameters.
    std::unique_ptr<Analytics> analytics;
    /// Signs the local user in and tells who they are.
    std::unique_ptr<GameService> gameService;
    /// The rewarded-video advertising SDK.
    std::unique_ptr<RewardedAdSdk> advertSdk;
    /// The advert manager's answer to "show an advert for this reward", or null while there is
    /// none (a request then does nothing, as when no advert is loaded).
    std::shared_ptr<AdvertRequests> advertRequests;
    /// The in-app store of the cowry packs.
    std::unique_ptr<InAppStore> store;
    /// The cowry packs' manager, told of every record post while it lives, or null.
    RecordPostWatcher* recordPostWatcher = nullptr;
    /// The ownership secrets of player records.
    std::unique_ptr<SecretStore> secrets;
    /// The phone's share sheet (one that opens nothing on a desktop).
    std::unique_ptr<ShareSheet> shareSheet;
    /// The web API's addresses.
    WebApiAddresses webApi;

    /// The desktop's services, keeping their files in `dataFolder`: the local player identity,
    /// the analytics log, the secret store, the desktop store and the desktop advert network.
    /// `timer`, when given, runs the advert network's events on the program's main loop
    /// instead of the network's own thread.
    static std::unique_ptr<Services> Desktop(
        const std::filesystem::path& dataFolder,
        std::function<void(double seconds, std::function<void()> event)> timer = {});
    /// The browser's services (only in the browser build): the desktop's with their files in
    /// `dataFolder` on the page's persistent storage and the advert network's events through
    /// `timer` on the page's main loop (a page has no second thread); sharing copies the text
    /// to the clipboard.
    static std::unique_ptr<Services> Browser(
        const std::filesystem::path& dataFolder,
        std::function<void(double seconds, std::function<void()> event)> timer);
    /// Services that touch no file and no network, for tests: analytics that records the events
    /// (`platform::RecordingAnalytics`), a game service whose sign-in succeeds at once as
    /// "test-player" (`platform::FakeGameService`), a secret store in memory, no advert network,
    /// a store that never starts (tests that buy put a `platform::FakeStore` in), a share sheet
    /// that records what it was opened with (`platform::RecordingShareSheet`).
    static std::unique_ptr<Services> InMemory();

    /// Hands `services` to `engine` for the components it runs; returns them.
    static Services& Install(engine::Engine& engine, std::unique_ptr<Services> services);
    /// The services the application handed to `engine`. Reaching for them before they were
    /// handed over is a fault of the program's set-up: it throws std::logic_error.
    static Services& Of(engine::Engine& engine);
};

}  // namespace platform
