/*
 * Checks how widgets turn anchors, pivot, size and position into screen rects, through nesting,
 * rotation, scale and a canvas that scales with the screen. Tests build a scene, then read
 * ScreenRect() and ContainsScreenPoint() in pixels with y pointing up, while size() and positions
 * stay in canvas units. Results are worked out from the current state when read, so tests may
 * resize the screen or move a widget and read again without a Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UiScene.h"
#include "engine/SceneHarness.h"

using engine::Canvas;
using engine::HarnessOptions;
using engine::Rect;
using engine::SceneHarness;
using engine::Widget;

namespace {

// The trace adds the rect's name to a failure, which would otherwise point only at these shared
// lines.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.min.x, min.x, 1e-3);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3);
}

// One screen size with the canvas scale factor expected for it; the test multiplies its reference
// coordinates by that scale.
struct ScreenCase {
    int width;
    int height;
    float scale;
};

class LayoutAtScreenSize : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

// The same layout on the reference screen and on one of half its size: every rect halves.
TEST_P(LayoutAtScreenSize, AnchorsPivotsAndNestingFollowTheScreen) {
    const ScreenCase screen = GetParam();
    HarnessOptions options;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    SceneHarness h(options);
    Canvas* canvas = nullptr;
    Widget *margined = nullptr, *corner = nullptr, *nested = nullptr, *bar = nullptr;
    h.Build([&](engine::Engine& e) {
        engine::GameObject& root = uitest::MakeCanvas(e);
        canvas = root.GetComponent<Canvas>();
        // Stretched over the canvas, 50 units in from the sides and 100 from top and bottom.
        margined = &uitest::MakeRect(root, "Margined", {-100, -200});
        // With spread anchors the size is added to the parent's: 1080 - 100 = 980 wide and 1920 -
        // 200 = 1720 high. Centred, that leaves 50 at the sides and 100 at top and bottom.
        margined->anchorMin = {0, 0};
        margined->anchorMax = {1, 1};
        // Pinned to the top-right corner by its own top-right corner, 20 and 30 units in.
        corner = &uitest::MakeRect(root, "Corner", {200, 100}, {-20, -30});
        // The pivot lands at (1080 - 20, 1920 - 30) = (1060, 1890) and the rect extends down and
        // left from there, to (860, 1790).
        corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
        // Inside the corner rect, from its bottom-left corner.
        nested = &uitest::MakeRect(corner->gameObject(), "Nested", {50, 40}, {10, 5});
        // Measured from the corner rect's minimum: (860 + 10, 1790 + 5) = (870, 1795).
        nested->anchorMin = nested->anchorMax = nested->pivot = {0, 0};
        // Stretched across the width of the margined rect only, 80 high at its bottom.
        bar = &uitest::MakeRect(margined->gameObject(), "Bar", {0, 80});
        // The anchors span the parent's width but no height, so x takes all 980 units plus 0,
        // while y is a plain 80.
        bar->anchorMin = {0, 0};
        bar->anchorMax = {1, 0};
        bar->pivot = {0.5f, 0};
    });
    const float s = screen.scale;

    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5);
    // The canvas measures 1080 x 1920 units on both screens; only the scale factor differs.
    EXPECT_NEAR(canvas->size().x, 1080, 1e-2);
    EXPECT_NEAR(canvas->size().y, 1920, 1e-2);
    ExpectRect(margined->ScreenRect(), glm::vec2(50, 100) * s, glm::vec2(1030, 1820) * s,
               "margined");
    ExpectRect(corner->ScreenRect(), glm::vec2(860, 1790) * s, glm::vec2(1060, 1890) * s, "corner");
    ExpectRect(nested->ScreenRect(), glm::vec2(870, 1795) * s, glm::vec2(920, 1835) * s, "nested");
    ExpectRect(bar->ScreenRect(), glm::vec2(50, 100) * s, glm::vec2(1030, 180) * s, "bar");
    EXPECT_NEAR(margined->size().x, 980, 1e-3);
    EXPECT_EQ(nested->canvas(), canvas);

    // The left edge is at 870, so these two points lie one unit either side of it.
    EXPECT_TRUE(nested->ContainsScreenPoint(glm::vec2(871, 1796) * s));
    EXPECT_FALSE(nested->ContainsScreenPoint(glm::vec2(869, 1796) * s));
}

INSTANTIATE_TEST_SUITE_P(ReferenceAndHalf, LayoutAtScreenSize,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f},
                                           ScreenCase{540, 960, 0.5f}));

TEST(Layout, OtherAspectsScaleByTheGeometricMeanOfWidthAndHeight) {
    HarnessOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 2400;  // a taller phone
    SceneHarness h(options);
    Canvas* canvas = nullptr;
    Widget* full = nullptr;
    h.Build([&](engine::Engine& e) {
        engine::GameObject& root = uitest::MakeCanvas(e);
        canvas = root.GetComponent<Canvas>();
        full = &uitest::MakeRect(root, "Full", {0, 0});
        full->StretchToParent();
    });
    // The width ratio is 1080 / 1080 = 1 and the height ratio 2400 / 1920 = 1.25, so the scale is
    // the square root of 1.25, about 1.118.
    const float expected = std::sqrt(1.0f * 2400.0f / 1920.0f);
    EXPECT_NEAR(canvas->scaleFactor(), expected, 1e-5);
    ExpectRect(full->ScreenRect(), {0, 0}, {1080, 2400}, "stretched rect covers the screen");

    // The window changes size: the layout follows on the next read.
    h.engine().application().setScreenSize(540, 960);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5);
    ExpectRect(full->ScreenRect(), {0, 0}, {540, 960}, "after resize");
}

TEST(Layout, TurnedAndScaledRectsTurnAboutTheirPivot) {
    SceneHarness h;
    Widget *turned = nullptr, *child = nullptr, *scaled = nullptr;
    h.Build([&](engine::Engine& e) {
        engine::GameObject& root = uitest::MakeCanvas(e);
        turned = &uitest::MakeRect(root, "Wheel", {200, 100});
        // A quarter turn counter-clockwise makes the 200x100 rect 100 wide and 200 high about
        // (540, 960). ScreenRect() is the upright box around the turned corners.
        turned->transform().setLocalRotation(
            glm::angleAxis(std::numbers::pi_v<float> / 2, glm::vec3(0, 0, 1)));
        // A child 100 units to the right of the wheel's centre ends up above it once turned.
        child = &uitest::MakeRect(turned->gameObject(), "Segment", {20, 20}, {100, 0});
        scaled = &uitest::MakeRect(root, "Badge", {100, 100}, {0, 500});
        scaled->transform().setLocalScale({2, 0.5f, 1});
    });
    ExpectRect(turned->ScreenRect(), {490, 860}, {590, 1060}, "turned wheel");
    // 90 above the centre: inside the turned rect, but outside the unturned one, which ends at y =
    // 1010.
    EXPECT_TRUE(turned->ContainsScreenPoint({540, 1050}));
    EXPECT_FALSE(turned->ContainsScreenPoint({630, 960}));  // inside the unturned rect only
    // The offset (100, 0) turns into (0, 100), which puts the segment's centre at (540, 1060).
    ExpectRect(child->ScreenRect(), {530, 1050}, {550, 1070}, "segment");
    // Scaled about its centre (540, 1460), the 100x100 badge becomes 200 x 50.
    ExpectRect(scaled->ScreenRect(), {440, 1435}, {640, 1485}, "scaled badge");
}

TEST(Layout, ARectOutsideAnyCanvasCoversNothing) {
    SceneHarness h;
    Widget *loose = nullptr, *underPlainObject = nullptr;
    h.Build([&](engine::Engine& e) {
        loose = &e.CreateObject("Loose").AddComponent<Widget>();
        engine::GameObject& root = uitest::MakeCanvas(e);
        // A plain object with no Widget breaks the chain, so the rect below it finds no canvas
        // although one sits further up.
        engine::GameObject& plain = e.CreateObject("Plain", &root.transform());
        underPlainObject = &uitest::MakeRect(plain, "Lost", {100, 100});
    });
    for (Widget* widget : {loose, underPlainObject}) {
        EXPECT_EQ(widget->canvas(), nullptr);
        EXPECT_FALSE(widget->placement().onCanvas());
        EXPECT_FALSE(widget->ContainsScreenPoint({540, 960}));
    }
}

TEST(Layout, SlidingTheAnchoredPositionMovesTheRect) {
    SceneHarness h;
    Widget* drawer = nullptr;
    h.Build([&](engine::Engine& e) {
        drawer = &uitest::MakeRect(uitest::MakeCanvas(e), "Drawer", {200, 400});
    });
    drawer->transform().setLocalPosition({0, 0, 7});
    // From the canvas centre: 540 - 1500 = -960 and 960 + 19.5 = 979.5, with half the size of 100
    // and 200 on either side. The rect isn't clipped to the screen.
    drawer->setAnchoredPosition({-1500, 19.5f});
    EXPECT_EQ(drawer->anchoredPosition(), glm::vec2(-1500, 19.5f));
    EXPECT_EQ(drawer->transform().localPosition().z, 7);  // depth is kept
    ExpectRect(drawer->ScreenRect(), {-1060, 779.5f}, {-860, 1179.5f}, "off screen to the left");
}
