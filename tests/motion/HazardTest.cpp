/*
 * Pits a simulated runner against single hazards and reads the outcome from the run controller's
 * hit count, the class-wide death flag and whether the hazard's object still exists. Hazards near
 * the start are met by letting frames pass, while those at z = 500 lie out of the runner's reach
 * and are touched by a direct call or by another object. Each run gets its own MotionFixture,
 * because the flags and counters would otherwise carry over from the run before. Objects that may
 * destroy themselves are held through engine::Ref, which turns false once its target is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "foundation/GameController.h"
#include "motion/ArrowScript.h"
#include "motion/BigClayPotScript.h"
#include "motion/CoconutAttack.h"
#include "motion/LightningScript.h"
#include "motion/MonkeyAttack.h"
#include "motion/MotionFixture.h"
#include "motion/ObstacleScript.h"
#include "motion/TimeDestroyer.h"

namespace {

using motiontest::MotionFixture;

// One row of the contact table. The last two expectations are compared only in runs where a hit is
// due.
struct HazardCase {
    const char* name;
    // Erases the hazard's component type, so that rows for different classes fit in one table.
    std::function<engine::Component&(MotionFixture&, glm::vec3)> place;
    bool hitsImmuneRunner;
    bool kills;
    // Whether the hazard's object still exists once the second of running is over.
    bool staysAfterContact;
};

// Fixes the component type at compile time and returns a callable that places it as an object
// named "Hazard".
template <class T>
std::function<engine::Component&(MotionFixture&, glm::vec3)> Placer(std::string_view tag = "") {
    // The tag is copied into the closure because the table keeps the callable long after this
    // call, while a string_view only borrows its text.
    return [tag = std::string(tag)](MotionFixture& run, glm::vec3 at) -> engine::Component& {
        return run.Place<T>("Hazard", at, tag);
    };
}

class HazardContactTest : public ::testing::TestWithParam<HazardCase> {};

TEST_P(HazardContactTest, EachHazardReportsItsHitAndOnlyTheArrowIgnoresImmunity) {
    const HazardCase& hazard = GetParam();
    for (bool immune : {false, true}) {
        MotionFixture run;
        run.run().runnerIsImmune = immune;
        // Held by Ref and not by reference, since some hazards destroy themselves on contact and
        // the check below must still be able to ask.
        engine::Ref<engine::GameObject> placed(hazard.place(run, {0.0f, 1.0f, 6.0f}).gameObject());
        // The runner starts at z = 0 at about 13 units per second, so one second carries it past
        // the hazard's box, which spans z = 5.5 to 6.5.
        run.Step(1.0);
        // A runner who is not immune is hit in every row; an immune one only where the row says
        // so.
        bool hit = !immune || hazard.hitsImmuneRunner;
        // A killing hazard may show in the death flag and not in the counter, so either one counts
        // as a hit. The sum is formed before the comparison with 0.
        EXPECT_EQ(run.run().playerHitCount + (GameManager::playerHasDied ? 1 : 0) > 0, hit)
            << "immune " << immune;
        if (hit) {
            EXPECT_EQ(GameManager::playerHasDied, hazard.kills);
            EXPECT_EQ(static_cast<bool>(placed), hazard.staysAfterContact);
        }
    }
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hazards, HazardContactTest,
    ::testing::Values(
        HazardCase{"Obstacle", Placer<ObstacleScript>(), false, false, true},
        HazardCase{"Lightning", Placer<LightningScript>(), false, false, true},
        HazardCase{"Monkey", Placer<MonkeyAttack>(Constants::MonkeyTag), false, false, false},
        HazardCase{"EvilPot", Placer<BigClayPotScript>(), false, true, true},
        HazardCase{"Arrow", Placer<ArrowScript>(Constants::ArrowTag), true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObstacleTest, TwoTouchesWithinTheStaggerReportTwoHitsButStaggerOnce) {
    MotionFixture run;
    auto& rock = run.Place<ObstacleScript>("Rock", {0, 1, 500});
    // One frame passes before tasks are counted, so whatever starts up in it is already part of
    // the baseline.
    run.harness().Step();
    auto& runnerBody = *run.runner().GetComponent<engine::CharacterController>();
    std::size_t tasks = run.engine().tasks().count();
    // Called by hand, with no frame between the two touches, so the second is sure to fall within
    // the first one's stagger.
    rock.OnTriggerEnter(runnerBody);
    EXPECT_TRUE(rock.getIsStaggering());
    EXPECT_TRUE(run.runnerAnim().GetBool(Constants::STAGGER));
    std::size_t afterFirst = run.engine().tasks().count();
    rock.OnTriggerEnter(runnerBody);
    EXPECT_EQ(run.run().playerHitCount, 2);
    EXPECT_EQ(afterFirst - tasks, 2u) << "a stagger and a hit countdown";
    EXPECT_EQ(run.engine().tasks().count() - afterFirst, 1u) << "only another hit countdown";
    // At scale 1 the 0.65 s stepped next are 0.65 s of game time, whatever scale the touches left
    // behind.
    run.engine().time().setTimeScale(1.0f);
    run.Step(0.65);
    EXPECT_FALSE(run.runnerAnim().GetBool(Constants::STAGGER));
    EXPECT_FALSE(rock.getIsStaggering());
}

TEST(LightningTest, AnyTouchIsLoggedButOnlyTheRunnerIsHit) {
    MotionFixture run;
    run.Place<LightningScript>("Bolt", {0, 1, 500});
    // The stone sits at the bolt's own position, so the two boxes overlap from the start, while
    // the runner is still almost 500 units away.
    run.harness().Build([](engine::Engine& core) {
        engine::GameObject& stone = core.CreateObject("Stone");
        stone.transform().setPosition({0, 1, 500});
        stone.AddComponent<engine::BoxCollider>();
        stone.AddComponent<engine::Rigidbody>().isKinematic = true;
    });
    run.harness().Step(3);
    // The message names the player although a stone caused it, so this log line is no proof of a
    // hit; only the counter is.
    EXPECT_TRUE(run.harness().Logged("Player has hit lightning"));
    EXPECT_EQ(run.run().playerHitCount, 0);
}

TEST(MonkeyTest, AMonkeyThatTouchesNothingGoesFiveSecondsAfterItsFirstFrame) {
    MotionFixture run;
    // The monkey starts 30 units behind the runner and rushes at 6 units per second against the
    // runner's 13 or so. After five seconds it has covered about 30 units and the runner about 65,
    // so the two cannot meet.
    engine::Ref<MonkeyAttack> monkey =
        run.Place<MonkeyAttack>("Monkey", {0, 1, -30}, std::string(Constants::MonkeyTag));
    // The two steps end at 4.9 s and 5.1 s, one on each side of the five-second limit.
    run.Step(4.9);
    EXPECT_TRUE(monkey);
    run.Step(0.2);
    EXPECT_FALSE(monkey);
}

TEST(MonkeyTest, TheMonkeyRushesStraightAtTheRunnerAtSixUnitsPerSecond) {
    MotionFixture run;
    // A runner that hardly moves keeps the monkey's direction steady, so its path is close to a
    // straight line.
    run.motor().setPlayerSpeed(0.0f);
    auto& monkey = run.Place<MonkeyAttack>("Monkey", {3, 1, 40}, std::string(Constants::MonkeyTag));
    // The monkey gets its first frame before the distance is measured, so start-up does not
    // shorten the measured second.
    run.harness().Step();
    glm::vec3 before = monkey.transform().position();
    run.Step(1.0);
    EXPECT_NEAR(glm::length(monkey.transform().position() - before), 6.0f, 0.15f);
}

// Builds the coconut by hand because Place adds no rigidbody. The reference is good only while the
// coconut exists, so callers wrap it in a Ref before they step.
engine::GameObject& ThrowCoconut(MotionFixture& run, glm::vec3 from) {
    engine::GameObject* thrown = nullptr;
    run.harness().Build([&](engine::Engine& core) {
        thrown = &core.CreateObject("Coconut");
        thrown->setTag(std::string(Constants::CoconutTag));
        thrown->transform().setPosition(from);
        auto& box = thrown->AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(0.4f);
        thrown->AddComponent<engine::Rigidbody>().isKinematic = true;
        // Added last, so the tag, position, box and body are in place by the time the behaviour
        // arrives.
        thrown->AddComponent<CoconutAttack>();
    });
    return *thrown;
}

TEST(CoconutTest, ACoconutThatReachesTheMonkeyTakesItAway) {
    MotionFixture run;
    run.run().runnerIsImmune = true;
    engine::Ref<MonkeyAttack> monkey =
        run.Place<MonkeyAttack>("Monkey", {0, 1, 40}, std::string(Constants::MonkeyTag));
    // The monkey is already up and running when the coconut is thrown.
    run.harness().Step();
    engine::Ref<engine::GameObject> coconut(ThrowCoconut(run, {0, 1, 0}));
    // In 1.5 s the runner covers about 20 units and the monkey 9, which leaves some 11 of the 40
    // between them. The monkey therefore goes because of the coconut, not by touching the runner
    // or by its five-second limit.
    run.Step(1.5);
    EXPECT_FALSE(monkey);
    EXPECT_FALSE(coconut);
    EXPECT_EQ(run.run().playerHitCount, 0);
}

TEST(CoconutTest, ACoconutWithoutAMonkeyGoesAtOnce) {
    MotionFixture run;
    engine::Ref<engine::GameObject> coconut(ThrowCoconut(run, {0, 1, 0}));
    run.Step(0.1);
    EXPECT_FALSE(coconut);
}

// Half a second is 30 frames at 60 frames per second, a length the pot test's limits are worked
// out from.
engine::AudioClipRef Clip(std::string name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->declaredLength = 0.5;
    return clip;
}

TEST(EvilPotTest, ThePotBrewsAudiblyOnlyWhileSoundEffectsAreOn) {
    for (bool sfx : {false, true}) {
        MotionFixture run;
        // Set after the fixture is built, because its constructor switches sound effects off.
        GameController::instance->isSfxOn = sfx;
        auto& pot = run.Place<BigClayPotScript>("Pot", {0, 1, 500});
        pot.myAudio = pot.gameObject().AddComponent<engine::AudioSource>();
        pot.magicPotSounds = {Clip("Brew0"), Clip("Brew1")};
        int audibleFrames = 0;
        for (int frame = 0; frame < 90; ++frame) {
            run.harness().Step();
            audibleFrames += pot.myAudio->isPlaying() ? 1 : 0;
        }
        // A clip that ends at a frame's close is followed by the next one on the next frame.
        if (sfx) {
            // Leaves five of the 90 frames for the start and for the gaps between clips.
            EXPECT_GE(audibleFrames, 85);
        } else {
            EXPECT_EQ(audibleFrames, 0);
        }
        // One clip at a time: the next waits for the last to end.
        EXPECT_LE(pot.myAudio->oneShotCount(), sfx ? 90 / 30 + 1 : 0);
    }
}

TEST(TimeDestroyerTest, DestroysItsObjectUnlessTheRunIsDead) {
    for (GameState state : {GameState::Start, GameState::Dead}) {
        MotionFixture run;
        run.run().setGameState(state);
        engine::Ref<TimeDestroyer> destroyer = run.Place<TimeDestroyer>("Leftover", {0, 1, 500});
        destroyer->DestroyObject();
        // A frame passes before the check, so a destruction that waits for the frame's end has
        // taken place.
        run.harness().Step();
        EXPECT_EQ(static_cast<bool>(destroyer), state == GameState::Dead);
    }
}

}  // namespace
