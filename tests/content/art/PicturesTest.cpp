/*
 * Checks the painter's pixels on small known shapes, then the finished app pictures as a set.
 * Shapes are given in fractions of the square's side and read back as RGBA bytes, so the expected
 * positions follow from the picture's size. The app pictures are judged by their share of opaque
 * and clear pixels, by sharing and by being different from each other.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/art/AppPictures.h"
#include "content/art/PicturePainter.h"

namespace {

using art::AppPictures;
using art::PicturePainter;

// Four bytes per pixel, row after row: in a picture 32 wide, pixel (8, 8) starts at byte (8 * 32 +
// 8) * 4 = 1056. The coordinates must lie inside the picture.
glm::ivec4 PixelAt(const engine::Sprite& sprite, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * sprite.textureWidth + x) * 4;
    const auto& rgba = *sprite.pixels;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(PicturePainter, ShapesCoverTheirInsideWithSoftEdgesAndLeaveTheRestClear) {
    PicturePainter painter(32);
    // At 32 pixels a side the middle falls at (8, 8) and the radius is 6.4 pixels, so row 8 is
    // covered from about 1.6 to 14.4.
    painter.Disc({0.25f, 0.25f}, 0.2f, {1, 0, 0, 1});
    // A concave L: its notch at the top right stays clear.
    painter.Polygon(
        {{0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.7f}, {0.7f, 0.7f}, {0.7f, 1.0f}, {0.5f, 1.0f}},
        {0, 0, 1, 1});
    engine::SpriteRef sprite = painter.Finish("test");
    ASSERT_EQ(sprite->textureWidth, 32);
    ASSERT_EQ(sprite->pixels->size(), 32u * 32u * 4u);
    EXPECT_EQ(sprite->name, "test");
    EXPECT_EQ(PixelAt(*sprite, 8, 8), glm::ivec4(255, 0, 0, 255)) << "the disc's middle";
    EXPECT_EQ(PixelAt(*sprite, 0, 31).a, 0) << "a corner nothing covers";
    EXPECT_EQ(PixelAt(*sprite, 19, 19).b, 255) << "inside the L";
    // Pixel 28 lies at about 0.88 of the side, past the 0.7 where both arms of the L end.
    EXPECT_EQ(PixelAt(*sprite, 28, 28).a, 0) << "the L's notch";
    // Rows go up: the disc sits at the bottom left.
    EXPECT_EQ(PixelAt(*sprite, 8, 24).a, 0);
    int soft = 0;
    for (int x = 0; x < 32; ++x) {
        int alpha = PixelAt(*sprite, x, 8).a;
        if (alpha > 0 && alpha < 255) ++soft;
    }
    EXPECT_GE(soft, 2) << "the disc's edge is smoothed on both sides";
    // Clear pixels beside a shape carry its colour, so filtering leaves no dark rim.
    glm::ivec4 beside = PixelAt(*sprite, 8, 16);
    EXPECT_EQ(beside.a, 0);
    EXPECT_GT(beside.r, 200);
}

TEST(AppPictures, EveryNameHasASharedPictureWithPaintAndClearSpace) {
    const std::vector<std::string>& names = AppPictures::Names();
    EXPECT_GE(names.size(), 13u);
    std::set<std::vector<std::uint8_t>> distinct;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::SpriteRef picture = AppPictures::Find(name);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture, AppPictures::Find(name)) << "painted once, then shared";
        EXPECT_EQ(picture->name, name);
        ASSERT_EQ(picture->textureWidth, AppPictures::SIZE);
        ASSERT_EQ(picture->textureHeight, AppPictures::SIZE);
        int opaque = 0, clear = 0;
        // Starts at 3 and goes on by 4 to visit just the alpha bytes. Partly covered edge pixels
        // count as neither opaque nor clear.
        for (std::size_t i = 3; i < picture->pixels->size(); i += 4) {
            if ((*picture->pixels)[i] == 255) ++opaque;
            if ((*picture->pixels)[i] == 0) ++clear;
        }
        const int all = AppPictures::SIZE * AppPictures::SIZE;
        EXPECT_GT(opaque, all / 10) << "an icon fills a good part of its square";
        EXPECT_GT(clear, all / 10) << "and leaves its surroundings see-through";
        // Stores the whole pixel data, so two names with identical pictures collapse into one
        // entry.
        distinct.insert(*picture->pixels);
    }
    EXPECT_EQ(distinct.size(), names.size()) << "no two names share one picture";
    EXPECT_FALSE(AppPictures::Find("no such picture"));
}

}  // namespace
