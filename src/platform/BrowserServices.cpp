/*
 * Builds the browser's services by taking the whole desktop set and replacing its share sheet, so
 * a change to what `Desktop` installs reaches the browser too, except for that one service.
 */
#include "platform/Services.h"
#include "platform/ads/RewardedAds.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"
#include "platform/secrets/SecretStore.h"
#include "platform/share/BrowserShareSheet.h"
#include "platform/store/InAppStore.h"

namespace platform {

std::unique_ptr<Services> Services::Browser(
    const std::filesystem::path& dataFolder,
    std::function<void(double seconds, std::function<void()> event)> timer) {
    std::unique_ptr<Services> services = Desktop(dataFolder, std::move(timer));
    services->shareSheet = std::make_unique<BrowserShareSheet>();
    return services;
}

}  // namespace platform
