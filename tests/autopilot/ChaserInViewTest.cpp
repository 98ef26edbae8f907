// The chaser never hides the runner: on every frame of autopilot runs with hits, where the chaser
// closes up behind the runner, their pictures on the screen do not overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "autopilot/HeadlessRun.h"
#include "content/SceneCatalog.h"
#include "engine/SceneHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Rect.h"
#include "foundation/Constants.h"
#include "motion/ZuruzareChaserMotor.h"
#include "platform/Services.h"
#include "run/GameManager.h"

namespace {

// The smallest screen rectangle around everything `object` draws (empty when it is all behind the
// camera).
engine::Rect ScreenRect(const engine::GameObject& object, const engine::Camera& camera,
                        glm::vec2 screen) {
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const engine::MeshRenderer* drawn :
         object.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!drawn->isActiveAndEnabled() || !drawn->mesh) continue;
        const glm::mat4 toWorld = drawn->transform().localToWorld();
        const glm::vec3 a = drawn->mesh->boundsMin(), b = drawn->mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            glm::vec3 at =
                camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)), screen);
            // What is behind the camera is not on the screen at all.
            if (at.z < camera.nearClip) continue;
            low = glm::min(low, glm::vec2(at));
            high = glm::max(high, glm::vec2(at));
        }
    }
    return {low, high};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ChaserInView : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
    }
    engine::SceneHarness harness;
};

TEST_F(ChaserInView, TheChaserNeverCoversTheRunnerEvenWhileItAttacks) {
    HeadlessRunOptions options;
    options.seconds = 45.0;
    int frames = 0, attackFrames = 0;
    // How far up the runner's picture the chaser's reaches at worst, as a share of its height.
    float worst = 0.0f;
    double worstAt = 0.0;
    // Rocks hit the runner now and then: each time the chaser closes up and attacks.
    double nextHit = 4.0;
    options.afterFrame = [&](engine::Engine& core, double time) {
        if (time >= nextHit && GameManager::instance) {
            GameManager::instance->DoObstacleHit(Constants::ROCK_OBSTACLE);
            nextHit += 7.0;
        }
        engine::GameObject* runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
        engine::GameObject* chaser = engine::GameObject::FindWithTag("Chaser");
        auto* camera = core.FindObjectOfType<engine::Camera>();
        if (!runner || !chaser || !camera) return;
        const glm::vec2 screen{core.application().screenWidth(), core.application().screenHeight()};
        ++frames;
        if (chaser->GetComponent<ZuruzareChaserMotor>()->getIsAttackingPlayer()) ++attackFrames;
        engine::Rect seen = ScreenRect(*chaser, *camera, screen),
                     hidden = ScreenRect(*runner, *camera, screen);
        if (!Overlap(seen, hidden)) return;
        float reach = std::max((seen.max.y - hidden.min.y) / hidden.height(), 1e-6f);
        if (reach > worst) {
            worst = reach;
            worstAt = time;
        }
    };
    RunSummary run = PlayHeadless(harness.engine(), options);
    EXPECT_GE(run.hits, 6);
    EXPECT_GT(attackFrames, 6 * 90) << "the chaser attacked after every hit";
    EXPECT_GT(frames, 2600);
    EXPECT_EQ(worst, 0.0f) << "the chaser's picture reaches into the runner's at " << worstAt
                           << " s";
}

}  // namespace
