#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/SceneCatalog.h"
#include "e2e/ScreenTaps.h"
#include "engine/SceneHarness.h"
#include "engine/net/CurlWebClient.h"
#include "foundation/PlayerData.h"
#include "frontend/MainMenuController.h"
#include "online/PlayerRecord.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"
#include "support/LocalServer.h"

// One device playing against a real dusk-server: each launch is a fresh headless game on the
// device's data folder, with the desktop's own game service and secret store, as a player's
// machine would run it.
class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "dusk-server did not start";
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dld-device-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        device = root / "data";
    }
    void TearDown() override {
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Starts the game again on the same device: the splash scene, with nothing in memory.
    void Launch() {
        game.reset();
        game = std::make_unique<engine::SceneHarness>(engine::HarnessOptions{.dataFolder = device});
        game->engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
        // The desktop's own services, but analytics that the test can read.
        services =
            &platform::Services::Install(game->engine(), platform::Services::Desktop(device));
        services->analytics = std::make_unique<platform::RecordingAnalytics>();
        services->webApi = {.baseUrl = server.baseUrl(), .secondaryBaseUrl = server.baseUrl()};
        RegisterScenes(game->engine());
        ASSERT_TRUE(game->Load(FIRST_SCENE));
    }

    // From the splash to the main menu, tapping the sign-in button when the launch waits for it.
    void ReachMenu(bool tapToSignIn) {
        game->StepSeconds(3.1);
        // A later launch signs in by itself, and a quick server may have answered already.
        if (!tapToSignIn && Scene() == "MainMenuScene") {
            game->Step();
            e2e::PutAsideDailyWheel(*game);
            return;
        }
        ASSERT_EQ(Scene(), "LoginScene");
        if (tapToSignIn) {
            game->Step(10);
            ASSERT_EQ(Scene(), "LoginScene") << "the first launch waits for a tap";
            ASSERT_TRUE(e2e::TapObject(*game, "ButtonPlayGamesUI"));
        }
        ASSERT_TRUE(e2e::WaitFor(*game, e2e::SceneIs(*game, "MainMenuScene"))) << Log();
        game->Step();
        e2e::PutAsideDailyWheel(*game);
    }

    void Play() {
        ASSERT_TRUE(e2e::TapObject(*game, "StartGameButton"));
        ASSERT_TRUE(e2e::WaitFor(*game, e2e::SceneIs(*game, "GameplayScene"))) << Log();
    }

    // The record the server keeps for this device's player, as a returning sign-in reads it.
    online::RecordValues StoredRecord() {
        auto request =
            online::WebApi(game->engine())
                .PostCreate(server.baseUrl(), online::RecordValues{.playerId = PlayerId()}.Form(),
                            PlayerId());
        online::RecordValues stored;
        EXPECT_TRUE(e2e::WaitFor(*game, [&] { return request->isDone(); }));
        EXPECT_TRUE(online::IsReturning(request->getText())) << request->getText();
        EXPECT_TRUE(online::ParseRecordReply(request->getText(), stored)) << request->getText();
        return stored;
    }

    // This week's list as the server answers it now.
    std::string ThisWeek() {
        auto request = online::WebApi(game->engine())
                           .Post(server.baseUrl(), "leaderboard_two.php",
                                 {{"player_id", PlayerId()}}, PlayerId());
        EXPECT_TRUE(e2e::WaitFor(*game, [&] { return request->isDone(); }));
        return request->getText();
    }

    std::string PlayerId() { return services->gameService->localUserId(); }
    std::string Scene() { return game->engine().scenes().activeSceneName(); }
    MainMenuController& Menu() { return *game->engine().FindObjectOfType<MainMenuController>(); }
    std::string Log() {
        std::string lines;
        for (const auto& line : game->engine().log().Lines()) lines += line + "\n";
        return lines;
    }

    testsupport::LocalServer server{DUSK_SERVER};
    std::filesystem::path root;
    std::filesystem::path device;
    std::unique_ptr<engine::SceneHarness> game;
    platform::Services* services = nullptr;
};
