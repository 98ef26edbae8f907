/*
 * Checks what a wheel segment gives to the profile and how the wheel speeds up and comes to rest.
 * The prize tests compare the counts of all item kinds before and after a grant, so an unwanted
 * extra item fails them too. The motion tests advance the wheel frame by frame, without an engine,
 * until a step of 0 marks rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "economy/SpinnerPrizes.h"
#include "economy/WheelMotion.h"
#include "engine/SceneHarness.h"
#include "foundation/PlayerData.h"

namespace {

class SpinnerPrizeTable : public ::testing::Test {
  protected:
    // Creating the component makes PlayerData::instance available, which the tests dereference
    // without a check.
    void SetUp() override {
        harness.Build(
            [](engine::Engine& e) { e.CreateObject("PlayerData").AddComponent<PlayerData>(); });
    }
    // Lists the counts in the order of ItemKinds(). The tests index this list by recordSlot, so
    // the two orders must agree.
    std::vector<int> Counts() {
        std::vector<int> counts;
        for (const auto& item : ItemKinds())
            counts.push_back(CountOf(*PlayerData::instance, item.kind));
        return counts;
    }
    engine::SceneHarness harness;
};

TEST_F(SpinnerPrizeTable, EachSegmentGivesOneOfItsKind) {
    struct Case {
        const char* segment;
        ItemKind kind;
    };
    for (Case c : {Case{"Feather", ItemKind::Feather}, Case{"SuperSandals", ItemKind::SuperSandals},
                   Case{"Fura", ItemKind::Fura}, Case{"Coconut", ItemKind::Coconut},
                   Case{"Broomstick", ItemKind::Broomstick}, Case{"Calabash", ItemKind::Calabash},
                   Case{"GroundnutPeel", ItemKind::GroundnutPeel}}) {
        SCOPED_TRACE(c.segment);
        std::vector<int> before = Counts();
        EXPECT_TRUE(GrantSpinnerPrize(*PlayerData::instance, c.segment));
        std::vector<int> expected = before;
        expected[Item(c.kind).recordSlot] += 1;
        EXPECT_EQ(Counts(), expected);
    }
}

TEST_F(SpinnerPrizeTable, JackpotGivesOneOfEachOfSevenAndNoCurrency) {
    ASSERT_TRUE(GrantSpinnerPrize(*PlayerData::instance, "Jackpot"));
    //                 asa coco sand cala feat fura peel cowr broo divi phoe
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0}));
}

TEST_F(SpinnerPrizeTable, AnyOtherNameGivesNothing) {
    // Names must match exactly: a small letter or a trailing space is enough to miss, and Cowrie
    // is an item kind but not a prize.
    for (const char* name : {"", "feather", "Cowrie", "Jackpot ", "Wedge"}) {
        EXPECT_FALSE(GrantSpinnerPrize(*PlayerData::instance, name)) << name;
    }
    EXPECT_EQ(Counts(), std::vector<int>(ITEM_KIND_COUNT, 0));
}

// The whole turn of a spin, and its frames until the wheel is at rest.
std::pair<float, int> Spin(float reducer) {
    WheelMotion motion;
    motion.BeginSpin(reducer);
    float turned = 0.0f;
    int frames = 0;
    // The first Advance after BeginSpin must already be above 0, or the loop ends with no frames
    // counted.
    for (float step = motion.Advance(); step > 0.0f; step = motion.Advance()) {
        turned += step;
        ++frames;
    }
    return {turned, frames};
}

TEST(WheelMotion, AnIdleWheelStaysAtRest) {
    WheelMotion motion;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(motion.Advance(), 0.0f);
    EXPECT_TRUE(motion.isStopped);
}

TEST(WheelMotion, SpeedsUpToTwentyThenSlowsByTheDrawnRate) {
    // Slowing from 20 by 0.5 a frame takes 40 frames and turns about 20 * 20 / (2 * 0.5) = 400.
    // The remaining 191 frames and 2000 of turn belong to speeding up.
    auto [fastTurn, fastFrames] = Spin(0.5f);
    EXPECT_NEAR(fastFrames, 231, 2);
    EXPECT_NEAR(fastTurn, 2400.0f, 60.0f);
    // Speeding up costs the same again; slowing by 0.01 takes 2000 frames and turns about 20000,
    // hence 2190 and 22000.
    auto [slowTurn, slowFrames] = Spin(0.01f);
    EXPECT_NEAR(slowFrames, 2190, 3);
    EXPECT_NEAR(slowTurn, 22000.0f, 300.0f);
}

}  // namespace
