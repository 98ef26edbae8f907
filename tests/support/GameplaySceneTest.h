#pragma once

#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "engine/SceneHarness.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"
#include "run/GameManager.h"

namespace testsupport {

/// A test played in the real gameplay scene: loaded, run for a few frames, with its run controller
/// at hand; the run's class-wide pause and death flags are cleared afterwards.
class GameplaySceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ChangeServices(
            platform::Services::Install(harness.engine(), platform::Services::InMemory()));
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load(SceneNames::GAMEPLAY_SCENE));
        harness.Step(5);
        run = GameManager::instance.get();
        ASSERT_TRUE(run);
    }
    /// Changes the test's services before the scene is built (another advert network...).
    virtual void ChangeServices(platform::Services&) {}
    void TearDown() override {
        GameManager::gamePaused = false;
        GameManager::playerHasDied = false;
    }

    engine::SceneHarness harness;
    GameManager* run = nullptr;
};

}  // namespace testsupport
