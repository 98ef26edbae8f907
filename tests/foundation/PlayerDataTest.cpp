/*
 * Checks the player profile component: its starting values, its accessors, and that the first
 * profile survives when a scene load creates another. Profiles are added through the harness, and
 * the last test compares the static instance with the first one after the load.
 */
#include <gtest/gtest.h>

#include "engine/SceneHarness.h"
#include "foundation/LiveObjects.h"
#include "foundation/PlayerData.h"

namespace {

PlayerData& AddProfile(engine::SceneHarness& harness) {
    PlayerData* added = nullptr;
    harness.Build([&](engine::Engine& e) {
        added = &e.CreateObject("PlayerData").AddComponent<PlayerData>();
    });
    return *added;
}

}  // namespace

TEST(PlayerData, ANewProfileHoldsZerosAndEmptyTexts) {
    engine::SceneHarness harness;
    PlayerData& profile = AddProfile(harness);
    EXPECT_EQ(profile.getPlayerId(), "");
    EXPECT_EQ(profile.getUsername(), "");
    EXPECT_EQ(profile.getPlayerLoginType(), "");
    EXPECT_EQ(profile.getPlayerRank(), 0);
    EXPECT_EQ(profile.getSelectedRunner(), 0);
    EXPECT_EQ(profile.getNoOfCowrie(), 0);
    EXPECT_EQ(profile.getCurrentEnvironment(), 0);
}

TEST(PlayerData, AccessorsReadBackWhatWasWritten) {
    engine::SceneHarness harness;
    PlayerData& profile = AddProfile(harness);
    profile.setNoOfCalabashMultiplier(5);
    profile.setUpgradeLevelGroundnutpeel(2);
    profile.setUsername("Ada");
    profile.setCurrentEnvironment(2);
    EXPECT_EQ(profile.getNoOfCalabashMultiplier(), 5);
    EXPECT_EQ(profile.getUpgradeLevelGroundnutpeel(), 2);
    EXPECT_EQ(profile.getUsername(), "Ada");
    EXPECT_EQ(profile.getCurrentEnvironment(), 2);
    EXPECT_EQ(profile.getNoOfSuperSandals(), 0) << "each setter writes its own field only";
}

TEST(PlayerData, ASecondProfileDestroysItselfAndTheFirstKeepsItsValuesAcrossSceneLoads) {
    engine::SceneHarness harness;
    // The scene brings its own profile, so loading it sets a second component against the first.
    harness.engine().scenes().Register("LoginAgain", [](engine::Engine& e) {
        e.CreateObject("PlayerData").AddComponent<PlayerData>();
    });
    // Added before the load, so this one is the first to claim the instance. The values written
    // next show which of the two was kept.
    PlayerData& first = AddProfile(harness);
    first.setPlayerId("g-123");
    first.setNoOfAsa(1000);

    ASSERT_TRUE(harness.Load("LoginAgain"));
    // The step gives the duplicate time to go. CountLive leaves out objects that are being
    // destroyed, so a result of 1 means that a single profile remains.
    harness.Step();

    EXPECT_EQ(PlayerData::instance.get(), &first);
    EXPECT_EQ(CountLive<PlayerData>(harness.engine()), 1);
    EXPECT_EQ(first.getPlayerId(), "g-123");
    EXPECT_EQ(first.getNoOfAsa(), 1000);
}
