/*
 * Checks how a set of platform services is tied to an engine and what the in-memory and desktop
 * sets do. Install binds a set to one engine and Of finds it again, or throws when that engine has
 * none. The desktop set is tested through the files it leaves in the data folder, which a second
 * set then reads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/SceneHarness.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"
#include "platform/secrets/SecretStore.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed
// comparison.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Services, AnEngineWithoutServicesSaysSoInsteadOfMakingSomeUp) {
    engine::SceneHarness harness;
    EXPECT_THROW(platform::Services::Of(harness.engine()), std::logic_error);
}

TEST(Services, EachEngineHasItsOwnAndNothingIsLeftBehindForTheNext) {
    engine::SceneHarness first;
    platform::Services& firstServices =
        platform::Services::Install(first.engine(), platform::Services::InMemory());
    firstServices.webApi.baseUrl = "http://127.0.0.1:1/apis/";
    firstServices.secrets->Put("p1", "s1");
    {
        engine::SceneHarness second;
        platform::Services& secondServices =
            platform::Services::Install(second.engine(), platform::Services::InMemory());
        EXPECT_EQ(&platform::Services::Of(second.engine()), &secondServices);
        EXPECT_NE(secondServices.webApi.baseUrl, firstServices.webApi.baseUrl);
        EXPECT_FALSE(secondServices.secrets->Get("p1"));
    }
    // The second engine and its services are destroyed by now; the first engine must still have
    // the same object with its secret in it.
    EXPECT_EQ(&platform::Services::Of(first.engine()), &firstServices);
    EXPECT_EQ(*firstServices.secrets->Get("p1"), "s1");
}

TEST(Services, InMemoryOnesAreAllThereAndSignInAtOnce) {
    auto services = platform::Services::InMemory();
    ASSERT_TRUE(services->analytics && services->gameService && services->advertSdk &&
                services->secrets);
    EXPECT_EQ(services->advertRequests, nullptr) << "no advert manager until one puts itself there";
    bool signedIn = false;
    // The callback has to run before Authenticate returns, as the next line reads the flag without
    // stepping any engine.
    services->gameService->Authenticate([&](bool success) { signedIn = success; });
    EXPECT_TRUE(signedIn);
    EXPECT_FALSE(services->gameService->localUserId().empty());
    services->analytics->CustomEvent("app_launch");
    EXPECT_EQ(dynamic_cast<platform::RecordingAnalytics&>(*services->analytics).events,
              std::vector<std::string>{"app_launch"});
}

TEST(Services, TheDesktopsKeepTheirFilesInTheDataFolder) {
    engine::SceneHarness harness;
    const std::filesystem::path folder = harness.dataFolder();
    {
        // The block ends the first set before its files are read, so `again` below opens the
        // folder as a restarted program would.
        auto services = platform::Services::Desktop(folder);
        services->analytics->CustomEvent("app_launch");
        ASSERT_TRUE(services->secrets->Put("desktop-1", "secret"));
        services->gameService->Authenticate({});
    }
    EXPECT_EQ(FileText(folder / "analytics.log"), "app_launch\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "local-player.json"));
    auto again = platform::Services::Desktop(folder);
    EXPECT_EQ(*again->secrets->Get("desktop-1"), "secret") << "a later launch finds the secret";
}
