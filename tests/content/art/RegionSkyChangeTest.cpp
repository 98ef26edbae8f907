/*
 * Follows the sky, fog and sun through a change of region. The track manager is first switched to
 * the south, then the runner is placed before and after the crossing point while frames run. The
 * look must stay as it was until the crossing, pass through a mixture and end exactly on the
 * south's values.
 */
#include <gtest/gtest.h>

#include "content/art/RegionLook.h"
#include "content/art/RegionSkyChange.h"
#include "engine/SceneHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "motion/EnviromentManager.h"

namespace {

using art::Region;
using art::RegionLook;
using art::RegionSkyChange;

// A run reduced to what the sky change looks at: the camera and sun in the north's look, a track
// manager, the runner and a bridge at z = 0.
class RegionSkyChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.Build([this](engine::Engine& engine) {
            camera = &engine.CreateObject("Main Camera").AddComponent<engine::Camera>();
            light = &engine.CreateObject("Sun").AddComponent<engine::Light>();
            RegionLook::For(Region::North).Apply(*camera, *light);
            track = &engine.CreateObject("EnviromentManager").AddComponent<EnviromentManager>();
            runner = &engine.CreateObject("Runner");
            // The bridge is given no pointer to the runner; the tag is what marks this object as
            // the player.
            runner->setTag("Player");
            engine.CreateObject("Bridge").AddComponent<RegionSkyChange>();
        });
    }
    void RunnerAt(float z) { runner->transform().setPosition({0.0f, 0.0f, z}); }

    engine::SceneHarness harness;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    EnviromentManager* track = nullptr;
    engine::GameObject* runner = nullptr;
};

TEST_F(RegionSkyChangeTest, TheSkyTurnsIntoTheNewRegionsOnceTheRunnerIsOverTheRiver) {
    // The region is changed by method name through the engine's scheduler, so frames have to run
    // before the new region can be read.
    harness.engine().ScheduleCall(*track, "ChangeRegion", 0.0, 0.0);
    harness.Step(2);
    ASSERT_EQ(track->getEnviromentToShow(), "south");
    const RegionLook north = RegionLook::For(Region::North);
    const RegionLook south = RegionLook::For(Region::South);

    RunnerAt(RegionSkyChange::CROSSING - 5.0f);
    harness.StepSeconds(1.0);
    EXPECT_EQ(camera->skyTop, north.skyTop) << "nothing changes before the crossing";

    RunnerAt(RegionSkyChange::CROSSING + 1.0f);
    // Half the blend time must show neither look: equal to the north would mean it had not
    // started, equal to the south that it had jumped.
    harness.StepSeconds(RegionSkyChange::BLEND_SECONDS * 0.5);
    EXPECT_NE(camera->skyTop, north.skyTop);
    EXPECT_NE(camera->skyTop, south.skyTop) << "the change takes its time";

    // One more full blend time makes one and a half in all, well past the end.
    harness.StepSeconds(RegionSkyChange::BLEND_SECONDS);
    EXPECT_EQ(camera->skyTop, south.skyTop);
    EXPECT_EQ(camera->fogColour, south.fogColour);
    EXPECT_EQ(light->colour, south.lightColour);
    EXPECT_FLOAT_EQ(camera->fogEnd, south.fogEnd);
}

}  // namespace
