/*
 * Draws small UI scenes with the real renderer into an off-screen picture and checks the colours
 * of single pixels. Each test opens an OffscreenDrawing, registers a scene builder, loads that
 * scene by name, draws it and reads the captured frame through PixelAt. One test covers pictures
 * found by name and the plain colour used when there is none; the other covers a large picture
 * drawn small. Without an X display both are skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/OffscreenDrawing.h"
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
    // One pixel is four bytes: red, green, blue and an alpha of 255, which keeps the colour opaque
    // so that nothing behind it mixes in.
    sprite->pixels =
        std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{r, g, b, 255});
    return sprite;
}

// An image over one half of the screen (left or right), showing the picture `name`.
void HalfImage(GameObject& canvas, bool left, const std::string& name, glm::vec4 colour) {
    GameObject& object = canvas.engine().CreateObject(name, &canvas.transform());
    Widget& widget = Widget::Of(object);
    widget.anchorMin = {left ? 0.0f : 0.5f, 0.0f};
    widget.anchorMax = {left ? 0.5f : 1.0f, 1.0f};
    // With no size added to the anchors the widget fills just its half: on a 64-pixel screen the
    // two images meet at column 32.
    widget.sizeDelta = {0.0f, 0.0f};
    auto& image = object.AddComponent<Image>();
    image.color = colour;
    image.setSprite(name);
}

glm::ivec3 PixelAt(const CapturedFrame& frame, int x, int y) {
    // Rows are packed one after another at four bytes a pixel: in a 64-wide frame, pixel (16, 32)
    // starts at (32 * 64 + 16) * 4 = 8256. The caller keeps x and y inside the frame, as nothing
    // is checked here.
    const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
}

TEST(GlUiRenderer, ImagesShowTheAppPictureOfTheirNameAndTheirColourWhenThereIsNone) {
    if (!apptest::OffscreenDrawing::HasDisplay())
        GTEST_SKIP() << "no X display: run under xvfb-run";
    apptest::OffscreenDrawing drawing(SIZE);
    std::string error;
    ASSERT_TRUE(drawing.Open(error)) << error;
    int lookups = 0;
    drawing.renderer().ui().setPictures([&lookups](std::string_view name) -> SpriteRef {
        ++lookups;
        return name == "red" ? OnePixel(220, 20, 30) : nullptr;
    });
    Engine& core = drawing.engine();
    core.scenes().Register("Pictures", [](Engine& engine) {
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        HalfImage(canvas, true, "red", glm::vec4(1.0f));
        HalfImage(canvas, false, "no such picture", {0.1f, 0.8f, 0.2f, 1.0f});
    });
    ASSERT_TRUE(core.LoadSceneNow("Pictures"));
    // Two images over three frames would make six lookups if answers were not remembered. The
    // count of two expected below covers the null answer as well.
    CapturedFrame frame = drawing.Draw(3);

    // Columns 16 and 48 are the middles of the two halves, well away from the seam at 32.
    const glm::ivec3 left = PixelAt(frame, SIZE / 4, SIZE / 2);
    const glm::ivec3 right = PixelAt(frame, 3 * SIZE / 4, SIZE / 2);
    EXPECT_NEAR(left.r, 220, 3);
    EXPECT_NEAR(left.g, 20, 3);
    // The colour's 0.1 and 0.8 become 25.5 and 204 on the 0 to 255 scale; the margin of 3 takes up
    // rounding.
    EXPECT_NEAR(right.r, 26, 3) << "a name without a picture shows the image's colour";
    EXPECT_NEAR(right.g, 204, 3);
    EXPECT_EQ(lookups, 2) << "each name is looked up once, however often it is drawn";
}

// A picture of four coloured quarters (rows from the bottom up), `side` pixels square.
SpriteRef Quarters(int side) {
    auto sprite = std::make_shared<Sprite>();
    sprite->textureWidth = side;
    sprite->textureHeight = side;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const bool right = x >= side / 2, top = y >= side / 2;
            const std::uint8_t quarter[4][4] = {
                {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {240, 240, 240, 255}};
            // Top adds 2 and right adds 1. For a side of 128, x = 100 and y = 20 is right but not
            // top, so index 1, the green quarter.
            const auto& colour = quarter[(top ? 2 : 0) + (right ? 1 : 0)];
            pixels->insert(pixels->end(), colour, colour + 4);
        }
    }
    sprite->pixels = std::move(pixels);
    return sprite;
}

// A picture drawn at an eighth of its size samples its smaller pictures: each quarter keeps its
// colour and place (a missing or mixed-up smaller picture shows black or the wrong colours).
TEST(GlUiRenderer, APictureDrawnSmallKeepsItsColoursInPlace) {
    if (!apptest::OffscreenDrawing::HasDisplay())
        GTEST_SKIP() << "no X display: run under xvfb-run";
    apptest::OffscreenDrawing drawing(SIZE);
    std::string error;
    ASSERT_TRUE(drawing.Open(error)) << error;
    Engine& core = drawing.engine();
    core.scenes().Register("Small picture", [](Engine& engine) {
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = engine.CreateObject("Picture", &canvas.transform());
        Widget& widget = Widget::Of(object);
        // 16 of the screen's 64 pixels, for a picture 128 wide.
        widget.anchorMin = {0.375f, 0.375f};
        widget.anchorMax = {0.625f, 0.625f};
        widget.sizeDelta = {0.0f, 0.0f};
        object.AddComponent<Image>().setSprite(Quarters(128));
    });
    ASSERT_TRUE(core.LoadSceneNow("Small picture"));
    CapturedFrame frame = drawing.Draw();

    // The captured frame's rows go from the top down.
    const int low = SIZE / 2 - 4, high = SIZE / 2 + 3;
    // The picture covers pixels 24 to 39 each way, so 28 and 35 lie inside its quarters, clear of
    // the edges where colours blend. The larger y is lower on the screen and pairs with the
    // picture's bottom rows: (28, 35) must show the first quarter, red.
    const struct {
        int x, y;
        glm::ivec3 colour;
    } quarters[] = {{low, high, {200, 30, 30}},
                    {high, high, {30, 200, 30}},
                    {low, low, {30, 30, 200}},
                    {high, low, {240, 240, 240}}};
    for (const auto& quarter : quarters) {
        const glm::ivec3 shown = PixelAt(frame, quarter.x, quarter.y);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(shown[channel], quarter.colour[channel], 6)
                << "pixel " << quarter.x << "," << quarter.y << " channel " << channel;
        }
    }
}

}  // namespace
