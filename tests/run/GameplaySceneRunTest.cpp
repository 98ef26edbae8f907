// Faults a player met in the real gameplay scene, played again there.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/Button.h"
#include "foundation/Constants.h"
#include "foundation/PlayerData.h"
#include "support/GameplaySceneTest.h"

namespace {

class GameplaySceneRun : public testsupport::GameplaySceneTest {
  protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        profile = PlayerData::instance.get();
        ASSERT_TRUE(profile);
    }
    // A monkey for the coconut to be thrown at, far ahead.
    void PlaceMonkey() {
        harness.Build([](engine::Engine& core) {
            core.CreateObject("Monkey").setTag(std::string(Constants::MonkeyTag));
        });
    }
    void DoubleTap() {
        harness.input().Tap({500.0f, 500.0f}, 2);
        harness.Step();
    }

    PlayerData* profile = nullptr;
};

TEST_F(GameplaySceneRun, ADoubleTapThrowsACoconutOnlyWhileTheRunIsLive) {
    profile->setNoOfCoconut(3);
    profile->setNoOfCowrie(1);
    PlaceMonkey();
    struct Case {
        const char* when;
        std::function<void(GameManager&)> bringAbout;
        std::function<void(GameManager&)> undo;
    };
    const Case cases[] = {
        {"dead", [](GameManager& r) { r.DoObstacleHit(Constants::EVIL_POT); },
         [](GameManager& r) { r.buttonSaveMeCowry->Click(); }},
        {"paused", [](GameManager& r) { r.PauseGame(); }, [](GameManager& r) { r.ResumeGame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.bringAbout(*run);
        harness.Step();
        DoubleTap();
        EXPECT_EQ(profile->getNoOfCoconut(), 3) << "no coconut is spent";
        EXPECT_FALSE(run->isThrowing);
        c.undo(*run);
        harness.Step();
    }
    DoubleTap();
    EXPECT_TRUE(run->isThrowing) << "once live again, the tap throws";
    EXPECT_EQ(profile->getNoOfCoconut(), 2);
}

}  // namespace

namespace {

// The runner's x, as the run controller reads it.
float RunnerX(const GameManager& run) {
    return run.playerObject->transform().position().x;
}

}  // namespace

TEST_F(GameplaySceneRun, AWitchComesInTheRunnersLaneEvenWhenItIsBetweenTwo) {
    run->runnerIsImmune = true;
    while (harness.engine().time().time() < 29.93) {
        run->runnerIsImmune = true;
        harness.Step();
    }
    harness.input().PressKey(engine::Key::LeftArrow);
    float runnerX = 0.0f;
    for (int frame = 0; frame < 30 && !run->witchClone; ++frame) {
        runnerX = RunnerX(*run);
        harness.Step();
    }
    ASSERT_TRUE(run->witchClone);
    ASSERT_GT(std::fabs(runnerX - std::round(runnerX / 1.6f) * 1.6f), 0.2f)
        << "the runner was between lanes when she came";
    float witchX = run->witchClone->transform().position().x;
    EXPECT_FLOAT_EQ(witchX, std::round(runnerX / 1.6f) * 1.6f) << "in the lane nearest the runner";
    for (const engine::Ref<engine::GameObject>& attack : {run->arrowClone, run->lightningClone}) {
        if (attack) EXPECT_FLOAT_EQ(attack->transform().position().x, witchX);
    }
}
