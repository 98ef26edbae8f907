/*
 * Steps a small gameplay scene frame by frame and checks when and where the hazards appear, how
 * coconut throws and the falling tree behave, and which touches count against an immune runner.
 * The spawn tests share one recorder, which compares the run controller's clone references after
 * each step and keeps a snapshot of every new object. The other tests send input, place objects or
 * call the controller and the hazard scripts directly. Each fixture is built with hazardsTouch
 * off, so the spawned hazards cannot disturb the run by contact. Times passed to the recorder are
 * game time since the fixture started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "motion/ArrowScript.h"
#include "motion/BigClayPotScript.h"
#include "motion/LightningScript.h"
#include "motion/MonkeyAttack.h"
#include "motion/ObstacleScript.h"
#include "motion/WitchChaserMotor.h"
#include "run/RunFixture.h"

using runtest::RunFixture;

namespace {

// What one created hazard looked like on the frame it appeared.
struct Sighting {
    // Game time after the step in which the hazard was first seen, so it can lag the exact spawn
    // moment by a frame.
    double at;
    glm::vec3 position;
    // Taken after the same step as the hazard's position. The runner may already have moved on
    // from where the spawn measured, which is why the z checks allow a whole unit.
    glm::vec3 runnerAt;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Steps the run to `until` seconds, noting every new witch, arrow, lightning and monkey.
struct Watch {
    // Filled in order of appearance and kept between calls of Run, so attacks[i] belongs to
    // witches[i] as long as both are appended together.
    std::vector<Sighting> witches, arrows, lightnings, monkeys;
    std::vector<int> attacks;
    std::vector<double> witchGoneAt;

    // `until` is an absolute game time, not a duration, and the loop ends only if game time
    // advances. The last-seen ids are local: a hazard still alive when Run is called again is
    // listed a second time.
    void Run(RunFixture& fixture, double until) {
        // Ids, not addresses: a new hazard may reuse the memory of the last one.
        engine::ObjectId lastWitch, lastArrow, lastBolt, lastMonkey;
        bool witchAlive = false;
        GameManager& run = fixture.run();
        while (fixture.gameTime() < until) {
            // The hazards must not end the run being watched.
            run.runnerIsImmune = true;
            fixture.harness().Step();
            glm::vec3 runnerAt = fixture.runner().transform().position();
            auto seen = [&](engine::GameObject* now, engine::ObjectId& last,
                            std::vector<Sighting>& list) {
                // An empty reference means no such hazard now, and an equal id means it is already
                // listed; either way one living hazard gives one entry per call.
                if (!now || now->objectId() == last) return false;
                last = now->objectId();
                list.push_back({fixture.gameTime(), now->transform().position(), runnerAt,
                                now->transform().rotation()});
                return true;
            };
            if (seen(run.witchClone.get(), lastWitch, witches)) {
                // Read on the frame of the first sighting, while the witch surely exists, because
                // her reference is empty once she is removed.
                attacks.push_back(
                    run.witchClone->GetComponent<WitchChaserMotor>()->getWitchAttackIndex());
                witchAlive = true;
            }
            // The flag turns the reference becoming empty into one recorded time; without it each
            // frame between two witches would add another.
            if (witchAlive && !run.witchClone) {
                witchGoneAt.push_back(fixture.gameTime());
                witchAlive = false;
            }
            seen(run.arrowClone.get(), lastArrow, arrows);
            seen(run.lightningClone.get(), lastBolt, lightnings);
            seen(run.monkeyClone.get(), lastMonkey, monkeys);
        }
    }
};

// Unit for the time tolerances below: 2 * FRAME allows about 0.033 s.
constexpr double FRAME = 1.0 / 60.0;

}  // namespace

TEST(RunHazards, WitchesComeEveryThirtySecondsAndMonkeysAtTwentyFiveThenEveryForty) {
    RunFixture fixture({.hazardsTouch = false});
    Watch watch;
    // Monkeys are due at 25, 25 + 40 = 65 and 65 + 40 = 105, so 106 just takes in the third. The
    // fourth witch would come at 120, and the third is gone by 92.5.
    watch.Run(fixture, 106.0);
    ASSERT_EQ(watch.witches.size(), 3u);
    EXPECT_NEAR(watch.witches[0].at, 30.0, 2 * FRAME);
    EXPECT_NEAR(watch.witches[1].at, 60.0, 2 * FRAME);
    EXPECT_NEAR(watch.witches[2].at, 90.0, 2 * FRAME);
    ASSERT_EQ(watch.monkeys.size(), 3u);
    EXPECT_NEAR(watch.monkeys[0].at, 25.0, 3 * FRAME);
    EXPECT_NEAR(watch.monkeys[1].at, 65.0, 3 * FRAME);
    EXPECT_NEAR(watch.monkeys[2].at, 105.0, 3 * FRAME);
    ASSERT_EQ(watch.witchGoneAt.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(watch.witchGoneAt[i] - watch.witches[i].at, 2.5, 2 * FRAME);
}

TEST(RunHazards, TheWitchAppearsThirtyAheadWithAnArrowLightningOrNothing) {
    std::set<int> branches;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunFixture fixture({.hazardsTouch = false, .seed = seed});
        Watch watch;
        // One second after the first witch at 30, and before her removal at 32.5, so her attack
        // has been recorded and its object can still be inspected.
        watch.Run(fixture, 31.0);
        ASSERT_EQ(watch.witches.size(), 1u);
        const Sighting& witch = watch.witches[0];
        EXPECT_NEAR(witch.position.x, witch.runnerAt.x, 1e-3f);
        EXPECT_FLOAT_EQ(witch.position.y, 0.0f);
        // The runner moved on within the frame the witch appeared; she stands 30 ahead of where it
        // was.
        EXPECT_NEAR(witch.position.z - witch.runnerAt.z, 30.0f, 1.0f);
        // Index 0 brings an arrow, 2 brings lightning and 1 brings neither, so each count below is
        // checked for absence as well as presence.
        int attack = watch.attacks[0];
        branches.insert(attack);
        EXPECT_EQ(watch.arrows.size(), attack == 0 ? 1u : 0u);
        EXPECT_EQ(watch.lightnings.size(), attack == 2 ? 1u : 0u);
        if (attack == 0) {
            const Sighting& arrow = watch.arrows[0];
            EXPECT_NEAR(arrow.position.y - arrow.runnerAt.y, 1.5f, 0.2f);
            EXPECT_NEAR(arrow.position.z - arrow.runnerAt.z, 30.0f, 1.0f);
            auto* body = fixture.run().arrowClone->GetComponent<engine::Rigidbody>();
            EXPECT_LT(body->velocity.z, 0.0f) << "pushed back towards the runner";
        }
        if (attack == 2) {
            const Sighting& bolt = watch.lightnings[0];
            EXPECT_NEAR(bolt.position.y - bolt.runnerAt.y, 6.0f, 0.2f);
            // 12 ahead, or 0.9 s of running when that is further (the runner is faster by now).
            float ahead = std::max(12.0f, 0.9f * fixture.motor().getPlayerSpeed());
            // Makes sure the speed term decides here, not the minimum of 12. The runner starts
            // near 13 and gains 0.1 per second, so at 30 s it runs at about 16, and 0.9 * 16 =
            // 14.4.
            EXPECT_GT(ahead, 12.5f);
            EXPECT_NEAR(bolt.position.z - bolt.runnerAt.z, ahead, 1.0f);
            // The witch, still alive at 31, is listed again by this second call, and the lists may
            // reallocate. The references `witch` and `bolt` must not be read after it.
            watch.Run(fixture, 34.0);
            EXPECT_FALSE(fixture.run().lightningClone) << "removed after 2.5 s";
        }
    }
    // Depends on what these six seeds draw: a change in the order or number of random draws can
    // fail this line while the spawning still works, and then calls for other seeds.
    EXPECT_EQ(branches, (std::set<int>{0, 1, 2})) << "the seeds cover every attack";
}

TEST(RunHazards, MonkeysComeFiftyAheadAtTwiceTheRunnersXFacingAlternateWays) {
    RunFixture fixture({.hazardsTouch = false});
    Watch watch;
    // Stops a second before the first monkey, which leaves time for the lane change to finish. No
    // hazard is alive yet, so continuing with the same recorder lists nothing twice.
    watch.Run(fixture, 24.0);
    // Move to the right-hand lane before the first monkey.
    fixture.harness().input().PressKey(engine::Key::RightArrow);
    watch.Run(fixture, 66.0);
    ASSERT_EQ(watch.monkeys.size(), 2u);
    for (const Sighting& monkey : watch.monkeys) {
        // In the right-hand lane the runner's x is 1.6, so the monkey should be at about 3.2. In
        // the middle lane x is 0 and the doubling would not show.
        EXPECT_NEAR(monkey.position.x, 2.0f * monkey.runnerAt.x, 0.05f);
        EXPECT_NEAR(monkey.position.y - monkey.runnerAt.y, 3.0f, 0.05f);
        EXPECT_NEAR(monkey.position.z - monkey.runnerAt.z, 50.0f, 1.0f);
        // A quaternion is a pure rotation only at length 1, so this catches one stored without
        // normalising.
        EXPECT_NEAR(glm::length(glm::vec4(monkey.rotation.x, monkey.rotation.y, monkey.rotation.z,
                                          monkey.rotation.w)),
                    1.0f, 1e-4f);
    }
    EXPECT_NEAR(watch.monkeys[0].runnerAt.x, 1.6f, 0.05f);
    EXPECT_LT(watch.monkeys[0].rotation.y, 0.0f) << "the first monkey gets y = -215.784";
    EXPECT_GT(watch.monkeys[1].rotation.y, 0.0f);
    EXPECT_EQ(fixture.run().xDirectionOfMonkeySpawn, 6.0f);
}

TEST(RunHazards, ADoubleTapDuringAThrowSpendsACoconutWithoutThrowing) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCoconut(5); }, .hazardsTouch = false});
    fixture.harness().Step();
    float z = fixture.runner().transform().position().z;
    // A throw needs an object tagged as a monkey. At 200 units ahead it is far beyond what the
    // runner covers in the second or so this test lasts.
    fixture.Place<engine::Animator>("Monkey", {0.0f, 3.0f, z + 200.0f},
                                    std::string(Constants::MonkeyTag));
    // Counts thrown coconuts in the scene and leaves out those already marked for destruction,
    // which may still be in the object list.
    auto coconuts = [] {
        int count = 0;
        for (const auto& object : engine::Engine::Current().objects()) {
            if (object->name() == "Coconut(Clone)" && !object->isBeingDestroyed()) ++count;
        }
        return count;
    };
    fixture.harness().input().Tap({500.0f, 500.0f}, 2);
    fixture.harness().Step();
    EXPECT_TRUE(fixture.harness().Logged("Double Tap"));
    EXPECT_TRUE(fixture.run().isThrowing);
    EXPECT_TRUE(fixture.runner().GetComponent<engine::Animator>()->GetBool(Constants::THROW));
    fixture.StepSeconds(0.3);
    fixture.harness().input().Tap({500.0f, 500.0f}, 2);
    fixture.harness().Step();
    // Both double taps cost a coconut, 5 - 2 = 3, but the second came 0.3 s into the first throw
    // and created no object.
    EXPECT_EQ(coconuts(), 1);
    EXPECT_EQ(fixture.profile().getNoOfCoconut(), 3);
    EXPECT_EQ(fixture.run().sessionCoconutCount, 3);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().coconutText), "3");
    fixture.StepSeconds(0.5);
    EXPECT_FALSE(fixture.run().isThrowing);
    EXPECT_FALSE(fixture.runner().GetComponent<engine::Animator>()->GetBool(Constants::THROW));
    RunFixture::Click(fixture.run().coconutButton);
    EXPECT_EQ(coconuts(), 2) << "the coconut button throws too";
    EXPECT_EQ(fixture.profile().getNoOfCoconut(), 2);
}

TEST(RunHazards, NoMonkeyOrNoCoconutMeansNoThrow) {
    // The two halves each lack one condition: first there are coconuts but no monkey, then a
    // monkey but no coconuts.
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCoconut(2); }, .hazardsTouch = false});
    fixture.harness().Step();
    fixture.harness().input().Tap({500.0f, 500.0f}, 2);
    fixture.harness().Step();
    EXPECT_EQ(fixture.profile().getNoOfCoconut(), 2);
    EXPECT_FALSE(fixture.run().isThrowing);
    fixture.profile().setNoOfCoconut(0);
    fixture.Place<engine::Animator>("Monkey", {0.0f, 3.0f, 500.0f},
                                    std::string(Constants::MonkeyTag));
    RunFixture::Click(fixture.run().coconutButton);
    EXPECT_EQ(fixture.profile().getNoOfCoconut(), 0);
    EXPECT_FALSE(fixture.run().isThrowing);
}

TEST(RunHazards, TheFallingTreeFallsForFiveSecondsWhenThereIsOne) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.harness().Step();
    fixture.run().BreakTree();
    EXPECT_TRUE(fixture.harness().Logged("The tree does not exist"));
    // The name is what lets the second call find the tree. It stands to the side and 100 ahead,
    // further than the runner gets in the 5.1 s waited below.
    auto& tree = fixture.Place<engine::Animator>("Tree_3", {5.0f, 0.0f, 100.0f});
    fixture.run().BreakTree();
    EXPECT_TRUE(fixture.harness().Logged("the tree exists"));
    EXPECT_TRUE(tree.GetBool("shouldFall"));
    fixture.StepSeconds(5.1);
    EXPECT_FALSE(tree.GetBool("shouldFall"));
}

// Every hazard that touches an immune runner stays silent, except the arrow.
TEST(RunImmunity, ProtectsAgainstEveryHazardButTheArrow) {
    struct Hazard {
        const char* name;
        std::function<engine::Component&(RunFixture&)> place;
        // True if a touch must count even though the runner is immune.
        bool reportsWhileImmune;
    };
    // Off to the side and 500 ahead, so no physical contact happens and the direct OnTriggerEnter
    // call is the one touch tested.
    auto far = [](RunFixture& fixture) {
        return fixture.runner().transform().position() + glm::vec3(6.0f, 0, 500.0f);
    };
    std::vector<Hazard> hazards = {
        {"rock",
         [&](RunFixture& f) -> engine::Component& {
             return f.Place<ObstacleScript>("Rock", far(f));
         },
         false},
        {"lightning",
         [&](RunFixture& f) -> engine::Component& {
             return f.Place<LightningScript>("Bolt", far(f));
         },
         false},
        {"monkey",
         [&](RunFixture& f) -> engine::Component& {
             return f.Place<MonkeyAttack>("Monkey", far(f), "Monkey");
         },
         false},
        {"evil pot",
         [&](RunFixture& f) -> engine::Component& {
             return f.Place<BigClayPotScript>("Pot", far(f));
         },
         false},
        {"witch",
         [&](RunFixture& f) -> engine::Component& {
             return f.Place<WitchChaserMotor>("Witch", far(f), "",
                                              [](engine::GameObject& o, WitchChaserMotor& w) {
                                                  // The configure callback runs right after the motor
                                                  // is added, so the witch has her animator and titles
                                                  // before she is touched.
                                                  o.AddComponent<engine::Animator>();
                                                  w.witchAnimTitles = {"a", "b", "c"};
                                              });
         },
         false},
        {"arrow",
         [&](RunFixture& f) -> engine::Component& { return f.Place<ArrowScript>("Arrow", far(f)); },
         true},
    };
    for (const Hazard& hazard : hazards) {
        for (bool immune : {true, false}) {
            SCOPED_TRACE(std::string(hazard.name) + (immune ? " immune" : " not immune"));
            // A fresh run for each case, so that a hit or death from the case before is not taken
            // for this one's.
            RunFixture fixture({.hazardsTouch = false});
            fixture.harness().Step();
            engine::Component& placed = hazard.place(fixture);
            fixture.run().runnerIsImmune = immune;
            auto* runnerBody = fixture.runner().GetComponent<engine::CharacterController>();
            placed.OnTriggerEnter(*runnerBody);
            // Hazards report in two ways, by counting a hit or by marking the runner dead; either
            // one counts.
            bool reported = fixture.run().playerHitCount > 0 || GameManager::playerHasDied;
            // For the rock this expects false when immune and true when not; for the arrow it
            // expects true both times.
            EXPECT_EQ(reported, !immune || hazard.reportsWhileImmune);
        }
    }
}
