/*
 * Plays whole runs without a window, with the autopilot steering, and checks how they went. Each
 * test fills HeadlessRunOptions, PlayHeadless runs them on the fixture's engine, and the results
 * come from the returned RunSummary and from the scene and singletons that are still alive
 * afterwards. The afterFrame callback lets a test measure or interfere in the middle of a run.
 */
#include <gtest/gtest.h>

#include "autopilot/HeadlessRun.h"
#include "content/SceneCatalog.h"
#include "engine/SceneHarness.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "motion/EnviromentManager.h"
#include "platform/Services.h"
#include "run/GameManager.h"

namespace {

class AutopilotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In-memory services start each test with their own data, and they are installed before
        // any scene loads.
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
    }
    engine::SceneHarness harness;
};

TEST_F(AutopilotTest, SwipingOnlyItRunsAMinuteWithoutDyingAndScoresThirteenASecond) {
    HeadlessRunOptions options;
    options.seconds = 60.0;
    options.autopilot.useSwipes = true;
    RunSummary run = PlayHeadless(harness.engine(), options);
    EXPECT_EQ(run.deaths, 0);
    // 13 a second for 60 s is 780, so 778 to 782 passes.
    EXPECT_NEAR(run.score, 13 * 60, 2);
    EXPECT_GT(run.lanesChanged, 5);
    EXPECT_GT(run.distance, 800.0f);
    EXPECT_GT(run.asa, 0);
}

TEST_F(AutopilotTest, TheTrackBehindIsRemovedSoTheSceneStaysTheSameSize) {
    HeadlessRunOptions options;
    options.seconds = 90.0;
    std::size_t atThirty = 0;
    options.afterFrame = [&](engine::Engine& core, double time) {
        // Zero means not yet counted, so only the first frame at or after 30 s is kept.
        if (atThirty == 0 && time >= 30.0) atThirty = core.objects().size();
    };
    RunSummary run = PlayHeadless(harness.engine(), options);
    engine::GameObject* runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
    ASSERT_NE(runner, nullptr);
    auto* track = harness.engine().FindObjectOfType<EnviromentManager>();
    ASSERT_NE(track, nullptr);
    for (engine::Transform* tile : track->transform().children()) {
        // With tiles 80 long, this leaves room for two and a half of them behind the runner.
        EXPECT_GT(tile->position().z, runner->transform().position().z - 200.0f)
            << tile->gameObject().name();
    }
    // A further minute of track may add fewer than 80 objects to the count at 30 s; tiles left
    // behind would pile up past that.
    EXPECT_LT(run.objectsAlive, atThirty + 80);
    EXPECT_LT(run.mostObjectsAlive, 400u);
}

TEST_F(AutopilotTest, ItThrowsACoconutAtTheMonkeyWithADoubleTap) {
    HeadlessRunOptions options;
    options.seconds = 30.0;
    options.profile = [](PlayerData& profile) { profile.setNoOfCoconut(5); };
    RunSummary run = PlayHeadless(harness.engine(), options);
    (void)run;
    EXPECT_TRUE(harness.Logged("Double Tap"));
    EXPECT_LT(PlayerData::instance->getNoOfCoconut(), 5);
}

TEST_F(AutopilotTest, AfterADeathItTapsTheCowrieReviveAndRunsOn) {
    HeadlessRunOptions options;
    options.seconds = 12.0;
    options.cowriesForRevives = 2;
    bool killed = false;
    options.afterFrame = [&](engine::Engine&, double time) {
        // Frame times need not land on 5.0 exactly, and the flag keeps later frames from hitting
        // the runner again.
        if (!killed && time >= 5.0) {
            killed = true;
            GameManager::Instance().DoObstacleHit(Constants::EVIL_POT);
        }
    };
    RunSummary run = PlayHeadless(harness.engine(), options);
    EXPECT_EQ(run.deaths, 1);
    // Had the clock stayed stopped after the death, this would be near 5.
    EXPECT_NEAR(run.gameSeconds, 12.0, 0.05) << "time ran again after the revive";
    EXPECT_FALSE(GameManager::playerHasDied);
    EXPECT_EQ(PlayerData::instance->getNoOfCowrie(), 1);
}

}  // namespace
