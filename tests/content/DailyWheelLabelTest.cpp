/*
 * Checks on the real main menu that the jackpot label of the daily wheel can be read. SetUp loads
 * the scene and finds the wheel, the label and the jackpot segment's wedge and picture. One test
 * turns the wheel step by step and compares the screen corners of these widgets, with Overlap
 * deciding whether label and picture collide; the other compares the label's box with its font
 * size.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "content/SceneCatalog.h"
#include "economy/SpinnerPrizes.h"
#include "engine/GameObject.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "platform/Services.h"

namespace {

using Quad = std::array<glm::vec2, 4>;

// True when two convex quads share some area: no edge of either separates them.
bool Overlap(const Quad& a, const Quad& b) {
    // Both quads supply edges, because the line that separates them may run along an edge of
    // either one.
    for (const Quad* quad : {&a, &b}) {
        for (std::size_t i = 0; i < 4; ++i) {
            glm::vec2 edge = (*quad)[(i + 1) % 4] - (*quad)[i];
            // The normal is not scaled to length one: both spans stretch by the same factor, so
            // comparing them stays right.
            glm::vec2 normal{-edge.y, edge.x};
            auto span = [&](const Quad& q) {
                float low = glm::dot(q[0], normal), high = low;
                for (const glm::vec2& p : q) {
                    low = std::min(low, glm::dot(p, normal));
                    high = std::max(high, glm::dot(p, normal));
                }
                return std::pair{low, high};
            };
            auto [aLow, aHigh] = span(a);
            auto [bLow, bHigh] = span(b);
            // Touching is not sharing area: spans 0 to 2 and 2 to 5 count as apart. One separating
            // direction is enough to decide.
            if (aHigh <= bLow || bHigh <= aLow) return false;
        }
    }
    return true;
}

// The main menu with its daily wheel up, as a player who may spin it today sees it.
class DailyWheelLabel : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load("MainMenuScene"));
        harness.Step();
        wheel = engine::GameObject::Find("Wheel");
        label = engine::GameObject::Find("SegmentLabel");
        // A failed assertion in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them.
        ASSERT_TRUE(wheel && label);
        engine::GameObject* segment = engine::GameObject::Find("Jackpot");
        ASSERT_TRUE(segment);
        wedge = &segment->transform().Find("Wedge")->gameObject();
        picture = &segment->transform().Find("Picture")->gameObject();
    }

    static Quad Corners(engine::GameObject& object) {
        return engine::Widget::Of(object).ScreenCorners();
    }

    engine::SceneHarness harness;
    engine::GameObject* wheel = nullptr;
    engine::GameObject* label = nullptr;
    engine::GameObject* wedge = nullptr;
    engine::GameObject* picture = nullptr;
};

TEST_F(DailyWheelLabel, TheJackpotLabelReadsUprightInsideItsSegmentWhereverTheWheelRests) {
    // A segment spans 2 pi / n, so it reaches pi / n to each side of its middle; with 8 prizes
    // that would be 22.5 degrees.
    const float halfSweep = std::numbers::pi_v<float> / static_cast<float>(SpinnerPrizes().size());
    for (int degrees = 0; degrees < 360; degrees += 5) {
        SCOPED_TRACE(degrees);
        wheel->transform().setLocalRotation(
            glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 0, 1)));
        // The label is measured only after a frame has run with the new rotation, so that it can
        // follow the wheel.
        harness.Step();

        const Quad disc = Corners(*wedge);
        // The wedge's box is taken as the square around the whole disc: the middle of its diagonal
        // is the hub and half its side the radius. Both hold at any rotation.
        const glm::vec2 centre = (disc[0] + disc[2]) * 0.5f;
        const float radius = glm::length(disc[1] - disc[0]) / 2.0f;
        const Quad pictureCorners = Corners(*picture);
        // The picture sits on the middle line of its segment, so the direction from the hub to it
        // gives that line.
        const glm::vec2 bisector =
            glm::normalize((pictureCorners[0] + pictureCorners[2]) * 0.5f - centre);

        const Quad corners = Corners(*label);
        EXPECT_NEAR(corners[0].y, corners[1].y, 0.5f) << "the label's baseline is level";
        EXPECT_GT(corners[1].x, corners[0].x) << "and runs left to right";
        for (const glm::vec2& corner : corners) {
            glm::vec2 out = corner - centre;
            EXPECT_LE(glm::length(out), radius) << "inside the rim";
            // The angle has no sign, so one comparison covers both edges of the segment.
            EXPECT_LE(std::acos(glm::dot(glm::normalize(out), bisector)), halfSweep)
                << "between the segment's edges";
        }
        EXPECT_FALSE(Overlap(corners, pictureCorners)) << "clear of the segment's picture";
    }
}

TEST_F(DailyWheelLabel, TheJackpotLabelsBoxHoldsItsWordOnOneLine) {
    const auto& text = *label->GetComponent<engine::Text>();
    // The word is pinned because the width below depends on its length: 7 letters need 0.72 * 7 =
    // 5.04 font sizes, about 101 units at size 20.
    EXPECT_EQ(text.text, "JACKPOT");
    // The UI font's bold capitals are on average less than 0.72 of the font size wide.
    EXPECT_GE(engine::Widget::Of(*label).size().x,
              0.72f * text.fontSize * static_cast<float>(text.text.size()));
    EXPECT_GE(engine::Widget::Of(*label).size().y, text.fontSize);
}

}  // namespace
