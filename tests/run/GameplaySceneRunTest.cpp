// Faults a player met in the real gameplay scene, played again there.
#include <gtest/gtest.h>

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
