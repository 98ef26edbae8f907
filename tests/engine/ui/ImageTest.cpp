/*
 * Checks how an Image keeps its fill amount, which polygon FillShape() gives for it, and how a
 * sprite is set by name or as an object. Shape points are fractions of the image's rect, with (0,
 * 0) at the bottom left and (1, 1) at the top right. The shape test changes one image step by
 * step, so an expectation there rests on the settings made before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiScene.h"
#include "engine/SceneHarness.h"

using engine::Image;
using engine::SceneHarness;

namespace {

// The images under test live on a canvas, as in a scene.
Image& MakeImage(SceneHarness& h) {
    Image* image = nullptr;
    h.Build(
        [&](engine::Engine& e) { image = &uitest::MakePanel(uitest::MakeCanvas(e), "Progress"); });
    return *image;
}

// Points are compared in order, so the same polygon started at another corner fails. The size
// check comes first because the loop indexes both lists.
void ExpectShape(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << "point " << i;
    }
}

}  // namespace

TEST(ImageFill, AmountIsClampedToZeroToOne) {
    SceneHarness h;
    Image& bar = MakeImage(h);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    // NaN needs its own row: ordered comparisons with it are false, so a plain min/max clamp could
    // let it through.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.25f, 0.25f},
                 {-0.01f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        bar.setFillAmount(c.given);
        EXPECT_EQ(bar.fillAmount(), c.kept) << "given " << c.given;
    }
}

TEST(ImageFill, ShapesFollowMethodAndOrigin) {
    SceneHarness h;
    Image& bar = MakeImage(h);
    bar.setFillAmount(0.25f);
    ExpectShape(bar.FillShape(), {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}});
    bar.fillOrigin = Image::ORIGIN_RIGHT;
    ExpectShape(bar.FillShape(), {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}});
    bar.fillMethod = Image::FillMethod::Vertical;
    bar.fillOrigin = Image::ORIGIN_TOP;
    ExpectShape(bar.FillShape(), {{0, 0.75f}, {1, 0.75f}, {1, 1}, {0, 1}});

    // A quarter turn clockwise from the top: centre, top middle, the top-right corner, right
    // middle.
    bar.fillMethod = Image::FillMethod::Radial360;
    bar.fillOrigin = Image::RADIAL_TOP;
    ExpectShape(bar.FillShape(), {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}});
    bar.fillClockwise = false;
    ExpectShape(bar.FillShape(), {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}});
    // Most of a turn from the bottom passes every corner in order.
    bar.fillClockwise = true;
    bar.fillOrigin = Image::RADIAL_BOTTOM;
    // 0.875 of a turn is 315 degrees. Clockwise from the bottom middle the corners lie at 45, 135,
    // 225 and 315 degrees, so the sweep ends exactly on (1, 0), which must appear once.
    bar.setFillAmount(0.875f);
    ExpectShape(bar.FillShape(), {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}});

    bar.setFillAmount(0.0f);
    EXPECT_TRUE(bar.FillShape().empty());
    // A full fill gives the plain four corners, with no centre point, even though the method is
    // still radial.
    bar.setFillAmount(1.0f);
    ExpectShape(bar.FillShape(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST(ImageFill, AnEmptyBarStillTakesTouches) {
    SceneHarness h;
    Image& bar = MakeImage(h);
    // Touches go by the rect and not by the filled part, which is empty at 0.
    bar.setFillAmount(0.0f);
    EXPECT_EQ(h.engine().ui().Raycast({540, 960}), &bar.gameObject());
}

TEST(ImageSprite, NamedAndMadePictures) {
    SceneHarness h;
    Image& picture = MakeImage(h);
    EXPECT_EQ(picture.sprite(), nullptr);
    EXPECT_EQ(picture.spriteName(), "");
    picture.setSprite("osusu_gold");
    EXPECT_EQ(picture.spriteName(), "osusu_gold");

    auto made = std::make_shared<engine::Sprite>();
    made->textureWidth = 2;
    made->textureHeight = 1;
    // 2 x 1 pixels at four bytes each make the 8 bytes.
    made->pixels = std::make_shared<const std::vector<std::uint8_t>>(8, 255);
    made->rect = engine::Rect{{0, 0}, {2, 1}};
    made->pivot = {0, 0};
    // Setting a sprite object has to clear the name set earlier.
    picture.setSprite(made);
    EXPECT_EQ(picture.spriteName(), "");
    EXPECT_EQ(picture.sprite()->pixels->size(), 8u);
}
