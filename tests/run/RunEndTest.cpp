#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "foundation/Constants.h"
#include "run/RunFixture.h"

using runtest::RunFixture;

TEST(RunEnd, DoneSettlesTheRunIntoTheProfileOnce) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfAsa(1000);
                                p.setHighScore(900);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().DoASAPickup(120);
    fixture.run().sessionScoreCount = 50;
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.run().DoDone();
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120);
    EXPECT_EQ(fixture.profile().getHighScore(), 900);
    EXPECT_EQ(fixture.profile().getSessionAsaCount(), 120);
    EXPECT_EQ(fixture.profile().getSessionScoreCount(), 50);
    fixture.run().DoDone();
    EXPECT_EQ(fixture.profile().getNoOfAsa(), 1120) << "a second press adds nothing";
}

TEST(RunEnd, OnlyAHigherScoreBecomesTheHighScore) {
    for (int score : {899, 900, 901}) {
        RunFixture fixture(
            {.profile = [](PlayerData& p) { p.setHighScore(900); }, .hazardsTouch = false});
        fixture.harness().Step();
        fixture.run().sessionScoreCount = score;
        fixture.run().DoDone();
        EXPECT_EQ(fixture.profile().getHighScore(), score > 900 ? score : 900) << score;
    }
}

TEST(RunEnd, CoconutsEndAsOwnedLessThrownPlusPickedUp) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCoconut(5); }, .hazardsTouch = false});
    fixture.harness().Step();
    fixture.Place<engine::Animator>("Monkey", {6.0f, 3.0f, 900.0f},
                                    std::string(Constants::MonkeyTag));
    RunFixture::Click(fixture.run().coconutButton);
    fixture.StepSeconds(1.0);
    RunFixture::Click(fixture.run().coconutButton);
    for (int i = 0; i < 3; ++i) fixture.run().DoCoconutPickup(1);
    fixture.run().DoDone();
    EXPECT_EQ(fixture.profile().getNoOfCoconut(), 5 - 2 + 3);
}

TEST(RunEnd, WithTheNetworkDownDoneLeavesTheGameOverPanelUpWithTimeStopped) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    std::string scene = fixture.engine().scenes().activeSceneName();
    fixture.run().DoDone();
    fixture.harness().Step(3);
    EXPECT_FALSE(fixture.run().errorMessage.empty()) << "the failure text is kept";
    EXPECT_FALSE(fixture.run().errorMessageHighScore.empty());
    EXPECT_TRUE(fixture.run().isWorking);
    EXPECT_EQ(fixture.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(fixture.run().gameOverPanel->activeSelf());
    EXPECT_EQ(fixture.engine().scenes().activeSceneName(), scene);
}
