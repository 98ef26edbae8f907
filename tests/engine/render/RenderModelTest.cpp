/*
 * Checks the parts of rendering that need no picture: projecting world points to the screen,
 * shadow strength, the registry of live render components and mesh bounds. Components are created
 * on engine objects and queried directly, with a frame stepped where destruction has to take
 * effect. The registry is reached through static functions shared between engines, so its test
 * runs two engines side by side.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/SceneHarness.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace {

using engine::Camera;
using engine::RenderRegistry;

// glm's look-at quaternion turns the local -Z axis to the given direction by default. Negating the
// direction makes +Z the axis that faces forward. The vector must be neither zero nor parallel to
// the up axis, or the rotation is undefined.
glm::quat Facing(glm::vec3 forward) {
    return glm::quatLookAt(-glm::normalize(forward), glm::vec3(0, 1, 0));
}

TEST(Camera, ATrackCameraSeesTheRightLaneOnTheRightAndTheRoadAheadUpTheScreen) {
    engine::SceneHarness harness;
    auto& object = harness.engine().CreateObject("Main Camera");
    object.transform().setPosition({0, 4, -6});
    object.transform().setRotation(Facing({0, -0.3f, 1}));
    auto& camera = object.AddComponent<Camera>();
    // Half the width is 270, which is where a point straight ahead of the camera has to land.
    const glm::vec2 screen{540, 960};
    glm::vec3 left = camera.WorldToScreenPoint({-1.6f, 0, 6}, screen);
    glm::vec3 middle = camera.WorldToScreenPoint({0, 0, 6}, screen);
    glm::vec3 right = camera.WorldToScreenPoint({1.6f, 0, 6}, screen);
    glm::vec3 far = camera.WorldToScreenPoint({0, 0, 40}, screen);
    EXPECT_LT(left.x, middle.x);
    EXPECT_LT(middle.x, right.x);
    EXPECT_NEAR(middle.x, 270.0f, 0.5f);
    EXPECT_GT(far.y, middle.y);
    EXPECT_GT(middle.z, 0.0f);
    // The camera stands at z = -6, so a point at z = -20 lies behind it; the sign of the returned
    // z tells the two sides apart.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}, screen).z, 0.0f) << "behind the camera";
}

TEST(Camera, TheAspectWidensTheViewNotTheHeight) {
    engine::SceneHarness harness;
    auto& camera = harness.engine().CreateObject("Main Camera").AddComponent<Camera>();
    glm::vec3 portrait = camera.WorldToScreenPoint({1, 1, 10}, {540, 960});
    glm::vec3 landscape = camera.WorldToScreenPoint({1, 1, 10}, {1920, 960});
    EXPECT_NEAR(portrait.y, landscape.y, 0.01f);
    // Subtracting half of each width, 270 and 960, leaves the offset from the centre. Both screens
    // are 960 high, so one world unit covers as many pixels on either, and the wider one just
    // shows more at the sides.
    EXPECT_GT(portrait.x - 270.0f, (landscape.x - 960.0f) * 0.99f);
}

TEST(BlobShadow, FadesWithHeightAboveItsGround) {
    engine::SceneHarness harness;
    auto& shadow = harness.engine().CreateObject("Runner").AddComponent<engine::BlobShadow>();
    shadow.groundHeight = 0.5f;
    shadow.fadeHeight = 4.0f;
    // Pairs of height and strength. With the ground at 0.5 and a fade of 4, height 2.5 gives 1 -
    // 2/4 = 0.5; below the ground the strength stays at 1 and beyond 4.5 it stays at 0.
    const std::pair<float, float> cases[] = {
        {0.0f, 1.0f}, {0.5f, 1.0f}, {2.5f, 0.5f}, {4.5f, 0.0f}, {9.0f, 0.0f}};
    for (auto [height, strength] : cases)
        EXPECT_FLOAT_EQ(shadow.Strength(height), strength) << height;
}

TEST(RenderRegistry, FindsTheLiveCameraAndLightOfItsOwnEngineAndForgetsDestroyedOnes) {
    engine::SceneHarness first;
    // Created first, so a lookup that ignored the active state would return this camera.
    auto& hidden = first.engine().CreateObject("Hidden Camera");
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    auto& seen = first.engine().CreateObject("Camera").AddComponent<Camera>();
    auto& sun = first.engine().CreateObject("Sun").AddComponent<engine::Light>();
    auto& mesh = first.engine().CreateObject("Rock").AddComponent<engine::MeshRenderer>();
    {
        engine::SceneHarness second;
        second.engine().CreateObject("Other Camera").AddComponent<Camera>();
        EXPECT_EQ(RenderRegistry::MainCamera(first.engine()), &seen);
        EXPECT_EQ(RenderRegistry::MainLight(first.engine()), &sun);
        EXPECT_EQ(RenderRegistry::MainLight(second.engine()), nullptr);
    }
    // Counts this one address instead of checking the list's size, as the list isn't tied to one
    // engine.
    EXPECT_EQ(std::count(RenderRegistry::meshRenderers().begin(),
                         RenderRegistry::meshRenderers().end(), &mesh),
              1);
    first.engine().Destroy(mesh.gameObject());
    first.engine().Destroy(seen.gameObject());
    first.Step();
    // The mesh reference is dead by now; its address is compared but never read through.
    EXPECT_EQ(std::count(RenderRegistry::meshRenderers().begin(),
                         RenderRegistry::meshRenderers().end(), &mesh),
              0);
    // The hidden camera still exists, yet an inactive one must not step in for the destroyed one.
    EXPECT_EQ(RenderRegistry::MainCamera(first.engine()), nullptr);
}

TEST(Mesh, BoundsCoverEveryVertex) {
    engine::Mesh mesh;
    // The extremes are spread over the vertices: the lowest x and y come from the second and the
    // lowest z from the third, so no single vertex gives either corner.
    mesh.vertices = {{{1, 2, 3}}, {{-4, 0, 1}}, {{0, 5, -2}}};
    mesh.indices = {0, 1, 2};
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.boundsMin(), glm::vec3(-4, 0, -2));
    EXPECT_EQ(mesh.boundsMax(), glm::vec3(1, 5, 3));
    EXPECT_EQ(mesh.triangleCount(), 1u);
}

}  // namespace
