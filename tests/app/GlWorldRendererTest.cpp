#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "app/OffscreenDrawing.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;
using namespace engine::sdl;

constexpr int SIZE = 96;
constexpr float WHITE = 255.0f;

// A shadow's object: where it is, how dark its shadow is, and the red left of white at its
// centre (an object 4 above the ground, half the default fade height, casts half the darkness).
struct Drop {
    float x;
    float height;
    float opacity;
    float centreRed;
};

// Blob shadows on a white ground seen from straight above (no light, no fog): each shows as
// its own darkness at its own place, however many share the frame's one batch.
TEST(GlWorldRenderer, EveryBlobShadowOfTheBatchKeepsItsPlaceAndDarkness) {
    if (!apptest::OffscreenDrawing::HasDisplay())
        GTEST_SKIP() << "no X display: run under xvfb-run";
    apptest::OffscreenDrawing drawing(SIZE);
    std::string error;
    ASSERT_TRUE(drawing.Open(error)) << error;
    Engine& core = drawing.engine();

    const Drop drops[] = {
        {-3.0f, 0.0f, 0.8f, 51.0f}, {0.0f, 4.0f, 0.8f, 153.0f}, {3.0f, 0.0f, 0.3f, 178.0f}};
    Camera* camera = nullptr;
    core.scenes().Register("Shadows", [&](Engine& engine) {
        GameObject& eye = engine.CreateObject("Camera");
        eye.transform().setPosition({0.0f, 10.0f, 0.0f});
        eye.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        camera = &eye.AddComponent<Camera>();
        camera->clear = CameraClear::SolidColour;
        camera->clearColour = glm::vec3(1.0f);
        for (const Drop& drop : drops) {
            GameObject& object = engine.CreateObject("Dropper");
            object.transform().setPosition({drop.x, drop.height, 0.0f});
            auto& shadow = object.AddComponent<BlobShadow>();
            shadow.opacity = drop.opacity;
            shadow.radius = 1.2f;
        }
    });
    ASSERT_TRUE(core.LoadSceneNow("Shadows"));
    CapturedFrame frame = drawing.Draw();

    auto redAt = [&](glm::vec3 world) {
        glm::vec3 onScreen = camera->WorldToScreenPoint(world, glm::vec2(SIZE));
        const int x = static_cast<int>(onScreen.x), y = SIZE - 1 - static_cast<int>(onScreen.y);
        return static_cast<float>(frame.rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4]);
    };
    for (const Drop& drop : drops) {
        EXPECT_NEAR(redAt({drop.x, 0.0f, 0.0f}), drop.centreRed, 14.0f)
            << "the shadow under x = " << drop.x;
        EXPECT_NEAR(redAt({drop.x, 0.0f, 1.6f}), WHITE, 2.0f)
            << "beside the shadow under x = " << drop.x;
    }
    EXPECT_EQ(drawing.renderer().world().stats().drawCalls, 1) << "the shadows are one batch";
}

}  // namespace
