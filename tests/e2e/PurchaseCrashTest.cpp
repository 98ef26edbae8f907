/*
 * Kills a game in the middle of a purchase and checks that the next start credits the cowries
 * exactly once. The test program starts itself again as the buying game, with its traffic going
 * through a HoldingProxy that stops the purchase post before or after the server stores it. Once
 * the proxy reports the hold, the child is killed, and a game in this process starts on the same
 * device folder and settles the purchase. The server's record is read directly, past the proxy, so
 * the mode does not affect that check.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "e2e/HoldingProxy.h"
#include "e2e/ScreenTaps.h"
#include "economy/IAPManager.h"
#include "engine/SceneHarness.h"
#include "engine/net/CurlWebClient.h"
#include "foundation/PlayerData.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/gameservice/GameService.h"
#include "platform/store/DesktopStore.h"
#include "support/LocalServer.h"

extern char** environ;

namespace {

// These variables carry the device folder and the address to the child; without them the child
// test skips itself.
constexpr const char* CHILD_DEVICE = "DLD_PURCHASE_CHILD_DEVICE";
constexpr const char* CHILD_API = "DLD_PURCHASE_CHILD_API";

// One launch of the game on a device: the desktop's own services (its store among them) against
// the web API at `apiUrl`, from the splash to the main menu.
std::unique_ptr<engine::SceneHarness> LaunchToMenu(const std::filesystem::path& device,
                                                   const std::string& apiUrl) {
    auto game =
        std::make_unique<engine::SceneHarness>(engine::HarnessOptions{.dataFolder = device});
    game->engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
    auto& services =
        platform::Services::Install(game->engine(), platform::Services::Desktop(device));
    // Both addresses lead to the same place, so a request to the second one still passes through
    // the proxy.
    services.webApi = {.baseUrl = apiUrl, .secondaryBaseUrl = apiUrl};
    RegisterScenes(game->engine());
    EXPECT_TRUE(game->Load(FIRST_SCENE));
    game->StepSeconds(3.1);
    game->Step(10);
    // The first launch waits for a tap on sign-in; later ones sign in by themselves.
    if (game->engine().scenes().activeSceneName() == "LoginScene" &&
        engine::GameObject::Find("ButtonPlayGamesUI"))
        e2e::TapObject(*game, "ButtonPlayGamesUI");
    // EXPECT records a failure but does not stop, so the caller gets its harness even if the menu
    // was not reached.
    EXPECT_TRUE(e2e::WaitFor(*game, e2e::SceneIs(*game, "MainMenuScene"), 20.0));
    game->Step();
    return game;
}

// The test program itself, started again to play the game that buys a pack and is killed.
pid_t StartBuyingGame(const std::filesystem::path& device, const std::string& apiUrl) {
    // Linux gives the path of the running program through this link, so the child is the same
    // binary, narrowed by the filter to one test.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{self,
                                  "--gtest_filter=PurchaseCrashChild.BuysACowryPackUntilKilled"};
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
    env.push_back(std::string(CHILD_DEVICE) + "=" + device.string());
    env.push_back(std::string(CHILD_API) + "=" + apiUrl);
    // These arrays point into the strings of args and env. They are filled only once those vectors
    // are complete, because growth could move the strings, and both end in a null pointer as
    // posix_spawn requires.
    std::vector<char*> argv, envp;
    for (auto& arg : args) argv.push_back(arg.data());
    for (auto& entry : env) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = 0;
    // Any nonzero result is an error; it becomes 0, which the test's check for a positive process
    // id catches.
    if (::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return 0;
    return child;
}

int CowriesOf(const online::RecordValues& record) {
    return record.count(ItemKind::Cowrie);
}

class PurchaseCrash : public ::testing::TestWithParam<e2e::HoldingProxy::Mode> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dld-purchase-XXXXXX").string();
        // mkdtemp writes the name it chose into the pattern itself, so the pattern is the folder's
        // path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        device = root / "data";
        const std::string url = server.baseUrl();
        // The last colon stands before the port, and atoi stops at the first character that is not
        // a digit: ":8080/apis/" gives 8080.
        const int port = std::atoi(url.c_str() + url.rfind(':') + 1);
        proxy = std::make_unique<e2e::HoldingProxy>(port);
    }
    void TearDown() override {
        // Still positive only when the test ended before it had killed and reaped the child
        // itself.
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        // The game goes before the proxy it talks to, and both before the folder is removed. Left
        // to the fixture's destructor, they would outlive the folder.
        game.reset();
        proxy.reset();
        // With an error code, remove_all reports a failure there instead of throwing.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The record the server keeps for the device's player, asked with the device's secret by a
    // harness of its own (no game running).
    online::RecordValues Stored() {
        // The same device folder gives the probe the same player as the game.
        engine::SceneHarness probe(engine::HarnessOptions{.dataFolder = device});
        probe.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
        auto& services =
            platform::Services::Install(probe.engine(), platform::Services::Desktop(device));
        online::WebApi api(probe.engine());
        services.gameService->Authenticate(nullptr);
        const std::string id = services.gameService->localUserId();
        auto request = api.Post(server.baseUrl(), "player_create.php",
                                online::RecordValues{.playerId = id}.Form(), id);
        online::RecordValues stored;
        EXPECT_TRUE(e2e::WaitFor(probe, [&] { return request->isDone(); }));
        EXPECT_TRUE(online::ParseRecordReply(request->getText(), stored)) << request->getText();
        return stored;
    }

    testsupport::LocalServer server{DUSK_SERVER};
    std::unique_ptr<e2e::HoldingProxy> proxy;
    std::filesystem::path root, device;
    std::unique_ptr<engine::SceneHarness> game;
    pid_t child = 0;
};

}  // namespace

// Not a test of its own: the game that PurchaseCrash starts and kills.
TEST(PurchaseCrashChild, BuysACowryPackUntilKilled) {
    const char* device = std::getenv(CHILD_DEVICE);
    const char* api = std::getenv(CHILD_API);
    if (!device || !api) GTEST_SKIP() << "run by PurchaseCrash only";
    auto game = LaunchToMenu(device, api);
    IAPManager::instance->BuyCowry55();
    // Gives the store's panel frames to appear before its button is tapped.
    game->Step(2);
    ASSERT_TRUE(e2e::TapObject(*game, "StoreBuyButton"));
    // Plays on until killed.
    e2e::WaitFor(
        *game, [] { return false; }, 60.0);
}

TEST_P(PurchaseCrash, AGameKilledWhileItsPurchaseIsPostedCreditsTheCowriesOnceOnTheNextStart) {
    // The mode is set before the child exists, so its purchase cannot slip through.
    proxy->setMode(GetParam());
    child = StartBuyingGame(device, proxy->baseUrl());
    ASSERT_GT(child, 0);
    ASSERT_TRUE(proxy->WaitUntilHeld(60.0)) << "the game never posted its purchase";
    // SIGKILL cannot be caught, so the child gets no chance to save or tidy up.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Tells TearDown that the child is already reaped; its process id may by now belong to another
    // process.
    child = 0;
    // Proves that the signal ended the child and that it had not exited by itself earlier.
    ASSERT_TRUE(WIFSIGNALED(status));

    // The two cases part here: with HoldReply the server already has the 55 cowries, with
    // HoldRequest it has none. Both must end at 55, where a blind second credit in the first case
    // would give 110 and a lost one in the second 0.
    const bool storedBefore = GetParam() == e2e::HoldingProxy::Mode::HoldReply;
    EXPECT_EQ(CowriesOf(Stored()), storedBefore ? 55 : 0) << "where the kill left the server";
    proxy->setMode(e2e::HoldingProxy::Mode::Pass);
    game = LaunchToMenu(device, proxy->baseUrl());
    // An empty ledger means that no purchase is still waiting to be settled.
    ASSERT_TRUE(e2e::WaitFor(
        *game,
        [] { return IAPManager::instance && IAPManager::instance->ledger().entries().empty(); },
        20.0));
    game->Step(5);
    EXPECT_TRUE(game->Logged(storedBefore ? "reached the server before the restart"
                                          : "never reached the server: credited again"));
    EXPECT_EQ(PlayerData::instance->getNoOfCowrie(), 55);
    EXPECT_EQ(CowriesOf(Stored()), 55) << "credited exactly once";
    // A cast to a reference throws if the store is of another type, so the test cannot go on with
    // a null store.
    auto& store =
        dynamic_cast<platform::DesktopStore&>(*platform::Services::Of(game->engine()).store);
    EXPECT_TRUE(store.UnconfirmedTransactions().empty()) << "the store's transaction is completed";

    // And once more: nothing is credited again at a later start.
    game.reset();
    // The previous game is destroyed before this call; assignment alone would start the new one
    // while the old one still used the same device folder.
    game = LaunchToMenu(device, proxy->baseUrl());
    // Leaves time for a wrong second credit to show up.
    game->Step(30);
    EXPECT_EQ(PlayerData::instance->getNoOfCowrie(), 55);
    EXPECT_EQ(CowriesOf(Stored()), 55);
}

INSTANTIATE_TEST_SUITE_P(KilledAt, PurchaseCrash,
                         ::testing::Values(e2e::HoldingProxy::Mode::HoldRequest,
                                           e2e::HoldingProxy::Mode::HoldReply),
                         [](const auto& info) {
                             // The names may hold only letters, digits and underscores, as they
                             // become part of the test's name.
                             return info.param == e2e::HoldingProxy::Mode::HoldRequest
                                        ? std::string("BeforeTheServerStoredIt")
                                        : std::string("AfterItStoredItBeforeTheReply");
                         });
