/*
 * Draws two half-screen UI images through the desktop OpenGL renderer into an offscreen target and
 * compares the pixels read back. The left image gets a picture from the lookup function handed to
 * the renderer; the right one gets none and has to show its own colour. Window, renderer, lookup
 * and scene are set up before the first draw, and the frame is read while the target is still
 * bound. A counter inside the lookup shows whether its answers are kept between frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/sdl/FrameCapture.h"
#include "engine/sdl/GlOffscreenTarget.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace {

using namespace engine;
using namespace engine::sdl;

constexpr int SIZE = 64;

SpriteRef OnePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto sprite = std::make_shared<Sprite>();
    sprite->textureWidth = 1;
    sprite->textureHeight = 1;
    sprite->pixels =
        std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{r, g, b, 255});
    return sprite;
}

// An image over one half of the screen (left or right), showing the picture `name`.
void HalfImage(GameObject& canvas, bool left, const std::string& name, glm::vec4 colour) {
    GameObject& object = canvas.engine().CreateObject(name, &canvas.transform());
    Widget& widget = Widget::Of(object);
    // The anchors span one half of the parent and sizeDelta adds nothing, so at a width of 64 each
    // image covers 32 columns.
    widget.anchorMin = {left ? 0.0f : 0.5f, 0.0f};
    widget.anchorMax = {left ? 0.5f : 1.0f, 1.0f};
    widget.sizeDelta = {0.0f, 0.0f};
    auto& image = object.AddComponent<Image>();
    image.color = colour;
    image.setSprite(name);
}

glm::ivec3 PixelAt(const CapturedFrame& frame, int x, int y) {
    // Four bytes a pixel, row after row: in a frame 64 wide, pixel (16, 32) starts at (32 * 64 +
    // 16) * 4 = 8256. Alpha is left out.
    const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
}

TEST(GlUiRenderer, ImagesShowTheAppPictureOfTheirNameAndTheirColourWhenThereIsNone) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display: run under xvfb-run";
    EngineConfig config;
    config.echoLog = false;
    Engine core(config);
    SdlWindow window;
    std::string error;
    WindowOptions options;
    options.hidden = true;
    options.width = SIZE;
    options.height = SIZE;
    ASSERT_TRUE(window.Open(options, error)) << error;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.Initialise(GlDialect::Desktop33, {}, error)) << error;
    int lookups = 0;
    renderer.ui().setPictures([&lookups](std::string_view name) -> SpriteRef {
        ++lookups;
        return name == "red" ? OnePixel(220, 20, 30) : nullptr;
    });
    core.scenes().Register("Pictures", [](Engine& engine) {
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        HalfImage(canvas, true, "red", glm::vec4(1.0f));
        HalfImage(canvas, false, "no such picture", {0.1f, 0.8f, 0.2f, 1.0f});
    });
    ASSERT_TRUE(core.LoadSceneNow("Pictures"));
    core.application().setScreenSize(SIZE, SIZE);
    GlOffscreenTarget target;
    ASSERT_TRUE(target.Create(SIZE, SIZE));
    target.Bind(true);
    // Drawing three times is what gives the lookup count its meaning: asking again in each frame
    // would make 6 calls for the two names, not 2.
    for (int frame = 0; frame < 3; ++frame) renderer.Draw(core, SIZE, SIZE);
    CapturedFrame frame = FrameCapture::Read(SIZE, SIZE);
    target.Bind(false);

    const glm::ivec3 left = PixelAt(frame, SIZE / 4, SIZE / 2);
    const glm::ivec3 right = PixelAt(frame, 3 * SIZE / 4, SIZE / 2);
    // White leaves the picture's own 220 and 20 as they are; on the right 0.1 * 255 is about 26
    // and 0.8 * 255 is 204. The margin of 3 allows for rounding.
    EXPECT_NEAR(left.r, 220, 3);
    EXPECT_NEAR(left.g, 20, 3);
    EXPECT_NEAR(right.r, 26, 3) << "a name without a picture shows the image's colour";
    EXPECT_NEAR(right.g, 204, 3);
    EXPECT_EQ(lookups, 2) << "each name is looked up once, however often it is drawn";
}

}  // namespace
