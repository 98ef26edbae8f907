#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/SceneHarness.h"
#include "engine/net/CurlWebClient.h"
#include "foundation/PlayerData.h"
#include "online/WebApi.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "platform/secrets/SecretStore.h"
#include "support/LocalServer.h"
#include "support/WaitForServer.h"

// A headless game talking to a real dusk-server on 127.0.0.1 with a fresh database.
class OnlineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "dusk-server did not start";
        harness.engine().SetWebClient(std::make_unique<engine::CurlWebClient>());
        services = &platform::Services::Install(harness.engine(), platform::Services::InMemory());
        services->webApi.baseUrl = server.baseUrl();
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
    }
    PlayerData& player() { return *PlayerData::instance; }
    // The game's web API, as its screens reach it.
    online::WebApi Api() { return online::WebApi(harness.engine()); }
    // The events the game has told analytics so far.
    const std::vector<std::string>& AnalyticsEvents() {
        return dynamic_cast<platform::RecordingAnalytics&>(*services->analytics).events;
    }

    // Runs frames until `request` is done (5 s of real time at most).
    bool Await(const std::shared_ptr<engine::WebRequest>& request) {
        return testsupport::WaitFor(
            harness, [&] { return request->isDone(); }, 5.0);
    }

    testsupport::LocalServer server{DUSK_SERVER};
    engine::SceneHarness harness;
    platform::Services* services = nullptr;
};
