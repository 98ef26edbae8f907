/*
 * Builds the set of outside services a game runs with, either on a data folder or in memory for
 * tests, and connects it to the engine. Install hands a finished set over, and components reach it
 * through Of from then on. Neither factory sets the advert manager, the record watcher or the web
 * addresses, which keep their defaults.
 */
#include "platform/Services.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/ads/RewardedAds.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/DesktopGameService.h"
#include "platform/gameservice/FakeGameService.h"
#include "platform/secrets/SecretStore.h"
#include "platform/share/ShareSheet.h"
#include "platform/store/DesktopStore.h"
#include "platform/store/InAppStore.h"

namespace platform {

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header only declares.
Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

std::unique_ptr<Services> Services::Desktop(
    const std::filesystem::path& dataFolder,
    std::function<void(double seconds, std::function<void()> event)> timer) {
    auto services = std::make_unique<Services>();
    services->analytics = std::make_unique<FileAnalytics>(dataFolder);
    services->gameService = std::make_unique<DesktopGameService>(dataFolder);
    services->advertSdk = std::make_unique<DesktopAdNetwork>(dataFolder, std::move(timer));
    services->store = std::make_unique<DesktopStore>(dataFolder);
    services->secrets = std::make_unique<FileSecretStore>(dataFolder);
    services->shareSheet = std::make_unique<DesktopShareSheet>();
    return services;
}

std::unique_ptr<Services> Services::InMemory() {
    auto services = std::make_unique<Services>();
    services->analytics = std::make_unique<RecordingAnalytics>();
    services->gameService = std::make_unique<FakeGameService>("test-player", "Test Player");
    services->advertSdk = std::make_unique<NoAdvertNetwork>();
    services->store = std::make_unique<NoStore>();
    services->secrets = std::make_unique<MemorySecretStore>();
    services->shareSheet = std::make_unique<RecordingShareSheet>();
    return services;
}

Services& Services::Install(engine::Engine& engine, std::unique_ptr<Services> services) {
    // Taken before the move, since the pointer is empty afterwards; `services` must not be null.
    Services& installed = *services;
    engine.SetServices(std::move(services));
    return installed;
}

Services& Services::Of(engine::Engine& engine) {
    // The cast gives null both when the engine holds nothing and when it holds another kind of
    // context, so both cases throw.
    auto* services = dynamic_cast<Services*>(engine.services());
    if (!services)
        throw std::logic_error(
            "The game's services were reached before they were handed to the engine");
    return *services;
}

}  // namespace platform
