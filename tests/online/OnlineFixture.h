/*
 * Gives each test its own server process, engine and player data, with the web client, secret
 * store and analytics replaced for its duration. SetUp points WebApi at the server's address
 * before any request is made, and TearDown removes the secrets and analytics installed globally.
 * Requests progress while frames run, so a test starts one and passes it to Await.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/SceneHarness.h"
#include "engine/net/CurlWebClient.h"
#include "foundation/PlayerData.h"
#include "online/WebApi.h"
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
        online::WebApi::SetBaseUrl(server.baseUrl());
        online::WebApi::InstallSecrets(std::make_unique<platform::MemorySecretStore>());
        platform::Analytics::Install(std::make_unique<platform::RecordingAnalytics>());
        harness.Build([](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
    }
    void TearDown() override {
        online::WebApi::InstallSecrets(nullptr);
        platform::Analytics::Install(nullptr);
    }

    // Usable only after SetUp has built the scene with the PlayerData object, since it
    // dereferences the shared instance.
    PlayerData& player() { return *PlayerData::instance; }

    // Runs frames until `request` is done (5 s of real time at most).
    bool Await(const std::shared_ptr<engine::WebRequest>& request) {
        return testsupport::WaitFor(harness, [&] { return request->isDone(); }, 5.0);
    }

    // Members are built in order and destroyed in reverse, so the server starts before the harness
    // and outlives it.
    testsupport::LocalServer server{DUSK_SERVER};
    engine::SceneHarness harness;
};
