/*
 * Presses the run controller's item buttons in a small gameplay scene and checks what each
 * power-up changes: its flag, the item count and its text, the motor's values, the animator, the
 * immunity and the moment it all ends. Counts and upgrade levels are put into the profile before
 * the scene is built, and every test steps one frame before it presses or checks anything. The
 * active flags are static members of GameManager, while counts, texts and widgets are reached
 * through the current run. Two tables drive the broad tests, and the others follow single
 * power-ups or overlapping ones through game time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/ItemKinds.h"
#include "run/ASAPickupScript.h"
#include "run/RunFixture.h"
#include "run/RunPowerUps.h"

using runtest::RunFixture;

namespace {

// One power-up with an upgrade level: how to set the level, fire the item, and read its flag.
struct UpgradedPowerUp {
    const char* name;
    // Pointers to members let one loop drive every row. All pointers of a row must belong to the
    // same item, or the test would set one and fire another.
    void (PlayerData::*setCount)(int);
    void (PlayerData::*setLevel)(int);
    int (PlayerData::*level)() const;
    engine::Ref<engine::Button> GameManager::*button;
    // A plain pointer suffices because the flag is static; it is not tied to one run and stays
    // valid across fixtures.
    bool* active;
    // True if an activation uses the upgrade up and sets the level back to 0; the broomstick keeps
    // its level.
    bool levelIsSpent;
};

const UpgradedPowerUp UPGRADED[] = {
    {"calabash", &PlayerData::setNoOfCalabashMultiplier, &PlayerData::setUpgradeLevelCalabash,
     &PlayerData::getUpgradeLevelCalabash, &GameManager::calabashButton,
     &GameManager::calabashActive, true},
    {"feather", &PlayerData::setNoOfFeatherMagnet, &PlayerData::setUpgradeLevelFeather,
     &PlayerData::getUpgradeLevelFeather, &GameManager::featherButton, &GameManager::featherActive,
     true},
    {"groundnut peel", &PlayerData::setNoOfGroundnutPeel, &PlayerData::setUpgradeLevelGroundnutpeel,
     &PlayerData::getUpgradeLevelGroundnutpeel, &GameManager::gnutPeelButton,
     &GameManager::groundnutPeelActive, true},
    {"kitto", &PlayerData::setNoOfSuperSandals, &PlayerData::setUpgradeLevelSuperSandals,
     &PlayerData::getUpgradeLevelSuperSandals, &GameManager::superSandalsButton,
     &GameManager::kittoActive, true},
    {"broomstick", &PlayerData::setNoOfBroomstick, &PlayerData::setUpgradeLevelBroomstick,
     &PlayerData::getUpgradeLevelBroomstick, &GameManager::broomstickButton,
     &GameManager::broomstickActive, false},
};

// Fires the item at once and returns how long, in game seconds, its flag stayed on (capped).
double MeasureOnTime(RunFixture& fixture, const UpgradedPowerUp& powerUp, double cap) {
    // The clock is read before the click, which itself runs a frame, so the result includes that
    // frame and the callers allow two frames of tolerance.
    double firedAt = fixture.gameTime();
    EXPECT_TRUE(RunFixture::Click(fixture.run().*powerUp.button));
    EXPECT_TRUE(*powerUp.active);
    // A flag that stays on ends the wait just past `cap` instead of hanging the test, and the
    // returned time then fails the caller's comparison.
    fixture.harness().StepUntil(
        [&] { return !*powerUp.active || fixture.gameTime() - firedAt > cap; }, cap + 1.0);
    return fixture.gameTime() - firedAt;
}

}  // namespace

TEST(RunPowerUps, UpgradeLevelsLengthenOneActivation) {
    struct Level {
        int level;
        double seconds;
    };
    const double frame = 1.0 / 60.0;
    for (const UpgradedPowerUp& powerUp : UPGRADED) {
        // The expected time is 5 + 2 * level seconds, at most 15: level 3 gives 5 + 6 = 11, level
        // 5 gives exactly 15, and level 7 would give 19 but is held at 15.
        for (Level l :
             {Level{0, 5.0}, Level{1, 7.0}, Level{3, 11.0}, Level{5, 15.0}, Level{7, 15.0}}) {
            SCOPED_TRACE(std::string(powerUp.name) + " at level " + std::to_string(l.level));
            RunFixture fixture({.profile =
                                    [&](PlayerData& p) {
                                        (p.*powerUp.setCount)(2);
                                        (p.*powerUp.setLevel)(l.level);
                                    },
                                .hazardsTouch = false});
            fixture.harness().Step();
            EXPECT_NEAR(MeasureOnTime(fixture, powerUp, 20.0), l.seconds, 2 * frame);
            // At level 0 a spent level and a kept one look the same, so that case goes to the
            // other branch, which expects the level unchanged.
            if (powerUp.levelIsSpent && l.level != 0) {
                EXPECT_EQ((fixture.profile().*powerUp.level)(), 0);
                // Keeps the two activations apart, so that an end left over from the first within
                // these six seconds cannot cut the second short.
                fixture.StepUntilGameTime(fixture.gameTime() + 6.0);
                // The level is 0 again after the first activation, so the second falls back to the
                // base time whatever the first one lasted.
                EXPECT_NEAR(MeasureOnTime(fixture, powerUp, 20.0), 5.0, 2 * frame)
                    << "the next one lasts 5 s";
            } else {
                EXPECT_EQ((fixture.profile().*powerUp.level)(), l.level);
            }
        }
    }
}

// Pins down a special case: 5 + 2 * level would give 3 s for level -1, yet no end is scheduled and
// the feather is still on at 30 s, twice the longest normal time.
TEST(RunPowerUps, ANegativeLevelSchedulesNoEnd) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfFeatherMagnet(1);
                                p.setUpgradeLevelFeather(-1);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    RunFixture::Click(fixture.run().featherButton);
    fixture.StepUntilGameTime(30.0);
    EXPECT_TRUE(GameManager::featherActive);
}

// Presses do not extend each other. Each one schedules its own end, at 5 s and at 3 + 5 = 8 s, and
// the earlier end switches the shared flag off.
TEST(RunPowerUps, ASecondActivationEndsWithTheFirstOnesEnd) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfFeatherMagnet(2); }, .hazardsTouch = false});
    fixture.harness().Step();
    double first = fixture.gameTime();
    RunFixture::Click(fixture.run().featherButton);
    fixture.StepUntilGameTime(first + 3.0);
    RunFixture::Click(fixture.run().featherButton);
    // The second press still costs a feather although it adds no time.
    EXPECT_EQ(fixture.profile().getNoOfFeatherMagnet(), 0);
    EXPECT_EQ(fixture.run().featherCount, 0);
    fixture.StepUntilGameTime(first + 4.9);
    EXPECT_TRUE(GameManager::featherActive);
    fixture.StepUntilGameTime(first + 5.1);
    EXPECT_FALSE(GameManager::featherActive) << "the first press's end switches it off";
    // Just before the second press's own end at 8 s: the flag has not come back on in between.
    fixture.StepUntilGameTime(first + 7.9);
    EXPECT_FALSE(GameManager::featherActive);
}

TEST(RunPowerUps, AnItemButtonWithNoItemDoesNothing) {
    RunFixture fixture({.hazardsTouch = false});
    fixture.harness().Step();
    for (const RunPowerUp& powerUp : RunPowerUps()) {
        // The table also holds power-ups without a button, whose member pointer is null and must
        // not be dereferenced.
        if (powerUp.button) RunFixture::Click(fixture.run().*powerUp.button);
    }
    // Checked after all the presses, so a flag switched on by another item's button shows up too.
    for (const RunPowerUp& powerUp : RunPowerUps())
        EXPECT_FALSE(*powerUp.active) << Item(powerUp.kind).name;
    EXPECT_FALSE(fixture.run().runnerIsImmune);
}

TEST(RunPowerUps, EachItemButtonSpendsOneOfItsOwnKindAndSwitchesItsOwnPowerUpOn) {
    // Every kind holds a different count, so a button wired to another kind shows; the two flights
    // that start a run by themselves are left out.
    auto held = [](ItemKind kind) {
        const bool startsTheRun =
            kind == ItemKind::PhoenixFeather || kind == ItemKind::DivineBroomstick;
        // Gives, for example, 13 for record slot 3. The two self-starting flights get 0, since
        // holding one would switch its flag on before the press and break the check that only the
        // pressed one is active.
        return startsTheRun ? 0 : 10 + static_cast<int>(Item(kind).recordSlot);
    };
    for (const RunPowerUp& pressed : RunPowerUps()) {
        if (!pressed.button) continue;
        SCOPED_TRACE(std::string(Item(pressed.kind).name));
        RunFixture fixture({.profile =
                                [&](PlayerData& p) {
                                    // Sets every item kind, not just those with a button, so a
                                    // press that spends some other item is noticed.
                                    for (const ItemKindInfo& item : ItemKinds())
                                        SetCountOf(p, item.kind, held(item.kind));
                                },
                            .hazardsTouch = false});
        fixture.harness().Step();
        ASSERT_TRUE(RunFixture::Click(fixture.run().*pressed.button));
        for (const RunPowerUp& powerUp : RunPowerUps()) {
            // Compares addresses, so RunPowerUps() has to return the same table on each call and
            // the loops must bind by reference; a copied entry would never match.
            const bool spent = &powerUp == &pressed;
            // With 13 held, the pressed kind must end at 12 and the others keep their own number.
            // The profile's count and the text on screen are both compared with it.
            const int left = spent ? held(powerUp.kind) - 1 : held(powerUp.kind);
            EXPECT_EQ(*powerUp.active, spent) << Item(powerUp.kind).name;
            EXPECT_EQ(CountOf(fixture.profile(), powerUp.kind), left) << Item(powerUp.kind).name;
            EXPECT_EQ((fixture.run().*powerUp.countText)->text, std::to_string(left))
                << Item(powerUp.kind).name;
        }
    }
}

TEST(RunPowerUps, TheCalabashDoublesEveryCoinWhileOn) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfCalabashMultiplier(1); }, .hazardsTouch = false});
    fixture.harness().Step();
    // One coin before the calabash counts once. The coin picked up while it is on counts twice,
    // which gives the 1 + 2 = 3 expected below.
    fixture.run().DoASAPickup(1);
    EXPECT_EQ(fixture.run().sessionASACount, 1);
    RunFixture::Click(fixture.run().calabashButton);
    EXPECT_TRUE(fixture.run().calabashMultiplierIndicator->activeSelf());
    // A real coin in the runner's lane, picked up by running into it.
    float ahead = fixture.runner().transform().position().z + 6.0f;
    fixture.Place<ASAPickupScript>("Coin", {0.0f, 1.0f, ahead}, std::string(Constants::ASATag));
    fixture.StepSeconds(1.0);
    EXPECT_EQ(fixture.run().sessionASACount, 3);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().ASAText), "3");
    EXPECT_EQ(engine::GameObject::Find("Coin"), nullptr);
    // With the second already stepped this makes about 6 s since the press, past the 5 s of a
    // calabash without upgrades.
    fixture.StepSeconds(5.0);
    EXPECT_FALSE(fixture.run().calabashMultiplierIndicator->activeSelf());
    EXPECT_TRUE(fixture.harness().Logged("calabash effect turned off"));
}

// The two items are used one after the other, not together, because the end of one would clear the
// immunity the other gave.
TEST(RunPowerUps, FuraAndGroundnutPeelMakeTheRunnerImmuneUntilTheyEnd) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfFuraEnergyBoost(1);
                                p.setNoOfGroundnutPeel(1);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    RunFixture::Click(fixture.run().furaButton);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    fixture.StepSeconds(5.1);
    EXPECT_FALSE(fixture.run().isRunnerImmune());

    RunFixture::Click(fixture.run().gnutPeelButton);
    auto* anim = fixture.runner().GetComponent<engine::Animator>();
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    EXPECT_TRUE(fixture.run().groundnutPeelObject->activeSelf());
    EXPECT_TRUE(anim->GetBool(Constants::START_SKATEBOARD));
    fixture.StepSeconds(5.1);
    EXPECT_FALSE(fixture.run().isRunnerImmune());
    EXPECT_FALSE(fixture.run().groundnutPeelObject->activeSelf());
    EXPECT_FALSE(anim->GetBool(Constants::START_SKATEBOARD));
}

// Immunity is not counted per power-up. The level 2 flight lasts 5 + 2 * 2 = 9 s; the fura is
// pressed 1 s into it and ends at about 6 s, so at the check the runner still flies but is no
// longer immune.
TEST(RunPowerUps, TheFurasEndClearsImmunityEvenDuringAFlight) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfFuraEnergyBoost(1);
                                p.setNoOfBroomstick(1);
                                p.setUpgradeLevelBroomstick(2);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    RunFixture::Click(fixture.run().broomstickButton);
    fixture.StepSeconds(1.0);
    RunFixture::Click(fixture.run().furaButton);
    fixture.StepSeconds(5.1);
    EXPECT_TRUE(GameManager::broomstickActive);
    EXPECT_FALSE(fixture.run().isRunnerImmune());
}

TEST(RunPowerUps, KittoRaisesTheJumpAndRestoresTheFixedValues) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfSuperSandals(1); }, .hazardsTouch = false});
    fixture.harness().Step();
    // Values unlike both the raised and the restored ones, so the test can tell a reset to 8 and
    // 0.8 from a return to what was set before.
    fixture.motor().setPlayerJumpForce(9.5f);
    fixture.motor().setPlayerJumpDuration(1.0f);
    RunFixture::Click(fixture.run().superSandalsButton);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerJumpForce(), 10.0f);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerJumpDuration(), 0.9f);
    auto meshes = fixture.runner().GetComponentsInChildren<engine::MeshRenderer>();
    // Expects the fixture's runner to have exactly two mesh renderers in its hierarchy; adding
    // another one to the template breaks this test.
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_TRUE(meshes[0]->enabled() && meshes[1]->enabled());
    fixture.StepSeconds(5.1);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerJumpForce(), 8.0f);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerJumpDuration(), 0.8f);
    EXPECT_FALSE(meshes[0]->enabled() || meshes[1]->enabled());
}

TEST(RunPowerUps, TheFeatherPullsCoinsUpToFiveAheadAndLeavesFartherOnes) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfFeatherMagnet(1); }, .hazardsTouch = false});
    fixture.harness().Step();
    float z = fixture.runner().transform().position().z;
    // A bare tagged object without the pickup script, so any movement measured comes from the
    // magnet. It is 4 ahead and thus within reach; the other, 30 ahead, is not.
    auto& near = fixture.Place<engine::Animator>("NearCoin", {1.6f, 4.0f, z + 4.0f},
                                                 std::string(Constants::ASATag));
    auto& far = fixture.Place<engine::Animator>("FarCoin", {1.6f, 4.0f, z + 30.0f},
                                                std::string(Constants::ASATag));
    glm::vec3 nearStart = near.transform().position();
    RunFixture::Click(fixture.run().featherButton);
    fixture.harness().Step();
    glm::vec3 moved = near.transform().position() - nearStart;
    EXPECT_GT(glm::length(moved), 0.0f);
    // One step of 0.02 s moves a coin by at most 15 * 0.02 = 0.3. The click runs one frame and
    // Step another, so two such steps, 0.6 in all, are allowed.
    EXPECT_LE(glm::length(moved), 15.0f * 0.02f * 2 + 1e-4f) << "at most 15 units per second";
    EXPECT_EQ(far.transform().position(), glm::vec3(1.6f, 4.0f, z + 30.0f));
}

TEST(RunPowerUps, TheBroomstickFliesFastImmuneAndWithoutInputThenLandsImmuneForFiveMore) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfBroomstick(1);
                                p.setUpgradeLevelBroomstick(2);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    // Both values are saved before the press because the flight overwrites them and the landing
    // must bring them back.
    float speedBefore = fixture.motor().getPlayerSpeed();
    float gravityBefore = fixture.motor().getGravity();
    double start = fixture.gameTime();
    RunFixture::Click(fixture.run().broomstickButton);
    auto* anim = fixture.runner().GetComponent<engine::Animator>();
    EXPECT_FALSE(fixture.run().isPlayerMobile);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), 30.0f);
    EXPECT_FLOAT_EQ(fixture.motor().getGravity(), 0.5f);
    EXPECT_TRUE(fixture.run().broomstickObject->activeSelf());
    EXPECT_TRUE(anim->GetBool(Constants::START_PILOTING));
    // Level 2 gives 5 + 2 * 2 = 9 s of flight, so 8.9 and 9.1 bracket the landing.
    fixture.StepUntilGameTime(start + 8.9);
    EXPECT_TRUE(GameManager::broomstickActive);
    EXPECT_LE(fixture.runner().transform().position().y, 4.0f + 1e-4f);
    fixture.StepUntilGameTime(start + 9.1);
    EXPECT_FALSE(GameManager::broomstickActive);
    EXPECT_TRUE(fixture.run().isPlayerMobile);
    // The motor speeds up by 0.1 per second again on the frames after the landing.
    EXPECT_NEAR(fixture.motor().getPlayerSpeed(), speedBefore, 0.05f);
    EXPECT_FLOAT_EQ(fixture.motor().getGravity(), gravityBefore);
    EXPECT_FALSE(fixture.run().broomstickObject->activeSelf());
    EXPECT_TRUE(anim->GetBool(Constants::START_FALLING_IDLE));
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    // The falling pose has to be over within 1.5 s of the landing, long before the immunity is.
    fixture.StepUntilGameTime(start + 10.5);
    EXPECT_FALSE(anim->GetBool(Constants::START_FALLING_IDLE));
    // The immunity outlasts the flight by 5 s, 9 + 5 = 14, so these two times bracket its end.
    fixture.StepUntilGameTime(start + 13.9);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    fixture.StepUntilGameTime(start + 14.1);
    EXPECT_FALSE(fixture.run().isRunnerImmune());
    EXPECT_EQ(fixture.profile().getUpgradeLevelBroomstick(), 2);
}

TEST(RunPowerUps, APhoenixFeatherIsFollowedByTheDivineBroomstick) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfPhoenixFeather(1);
                                p.setNoOfDivineBroomstick(1);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    // Nothing was clicked: holding the feather is enough for it to start, and be spent, with the
    // run's first frame.
    EXPECT_TRUE(GameManager::phoenixFeatherActive);
    EXPECT_FALSE(GameManager::divineBroomstickActive);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), 50.0f);
    EXPECT_EQ(fixture.profile().getNoOfPhoenixFeather(), 0);
    EXPECT_EQ(RunFixture::TextOf(fixture.run().phoenixFeatherText), "0");
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    EXPECT_FLOAT_EQ(fixture.runner().GetComponent<engine::Animator>()->speed(), 2.0f);

    // The feather's flight covers roughly the first 5 s and the divine broomstick takes over as it
    // ends. Absolute times work here because the first flight begins with the run.
    fixture.StepUntilGameTime(5.1);
    EXPECT_FALSE(GameManager::phoenixFeatherActive);
    EXPECT_TRUE(GameManager::divineBroomstickActive);
    EXPECT_TRUE(fixture.motor().isAnyPowerUpActive());
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), 40.0f);
    EXPECT_EQ(fixture.profile().getNoOfDivineBroomstick(), 0);
    EXPECT_EQ(fixture.run().divineBroomstickCount, 0);
    EXPECT_TRUE(fixture.run().divineBroomstickObject->activeSelf());
    EXPECT_FLOAT_EQ(fixture.runner().GetComponent<engine::Animator>()->speed(), 1.0f);

    fixture.StepUntilGameTime(9.9);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    fixture.StepUntilGameTime(10.1);
    EXPECT_FALSE(GameManager::divineBroomstickActive);
    // The speed from before both flights has to survive the hand-over; if the second flight saved
    // the current speed when it began, the runner would land with the feather's 50.
    EXPECT_NEAR(fixture.motor().getPlayerSpeed(), 13.0f, 0.05f)
        << "the speed the runner had at the start";
    // The second flight, from 5 to 10 s, gets no extra immunity of its own after landing here: the
    // end set by the feather, 5 s after its own flight, clears it at the same moment the
    // broomstick lands.
    EXPECT_FALSE(fixture.run().isRunnerImmune())
        << "the phoenix feather's immunity end falls at 10 s";
}

TEST(RunPowerUps, ADivineBroomstickAloneStartsTheRun) {
    RunFixture fixture(
        {.profile = [](PlayerData& p) { p.setNoOfDivineBroomstick(2); }, .hazardsTouch = false});
    fixture.harness().Step();
    EXPECT_FALSE(GameManager::phoenixFeatherActive);
    EXPECT_TRUE(GameManager::divineBroomstickActive);
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerSpeed(), 40.0f);
    // One of the two is used at the start, and the other stays in the profile.
    EXPECT_EQ(fixture.profile().getNoOfDivineBroomstick(), 1);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    fixture.StepUntilGameTime(5.1);
    EXPECT_FALSE(GameManager::divineBroomstickActive);
    EXPECT_TRUE(fixture.run().isRunnerImmune());
    // The immunity lasts 5 s beyond the 5 s flight, so it ends at 10 s.
    fixture.StepUntilGameTime(10.1);
    EXPECT_FALSE(fixture.run().isRunnerImmune());
}

TEST(RunPowerUps, DoneSwitchesTheRunningPowerUpsOff) {
    RunFixture fixture({.profile =
                            [](PlayerData& p) {
                                p.setNoOfFuraEnergyBoost(1);
                                p.setNoOfCalabashMultiplier(1);
                                p.setNoOfFeatherMagnet(1);
                                p.setNoOfGroundnutPeel(1);
                                p.setNoOfSuperSandals(1);
                                p.setNoOfBroomstick(1);
                            },
                        .hazardsTouch = false});
    fixture.harness().Step();
    for (auto button : {&GameManager::featherButton, &GameManager::gnutPeelButton,
                        &GameManager::superSandalsButton, &GameManager::broomstickButton,
                        &GameManager::furaButton, &GameManager::calabashButton}) {
        // Each click runs a frame, so all six are on after a fraction of a second and none can
        // reach its 5 s end before DoDone.
        RunFixture::Click(fixture.run().*button);
    }
    fixture.run().DoObstacleHit(Constants::EVIL_POT);
    fixture.run().DoDone();
    EXPECT_FALSE(GameManager::featherActive || GameManager::groundnutPeelActive ||
                 GameManager::kittoActive || GameManager::broomstickActive ||
                 GameManager::furaActive || GameManager::calabashActive);
    // Kitto had raised this to 10, so the value shows that its effect was undone as well, not just
    // its flag cleared.
    EXPECT_FLOAT_EQ(fixture.motor().getPlayerJumpForce(), 8.0f);
}
