/*
 * Checks the table of item kinds against the profile and the save record it describes. The first
 * test covers the table's own order and unique keys; the second writes a different number through
 * each kind and reads everything back, so two kinds that share a field are caught.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/SceneHarness.h"
#include "foundation/GameData.h"
#include "foundation/ItemKinds.h"
#include "foundation/PlayerData.h"

namespace {

// Build hands the engine to the callback, so the new component is carried out through a pointer.
PlayerData& AddProfile(engine::SceneHarness& harness) {
    PlayerData* added = nullptr;
    harness.Build([&](engine::Engine& e) {
        added = &e.CreateObject("PlayerData").AddComponent<PlayerData>();
    });
    return *added;
}

}  // namespace

TEST(ItemKinds, EveryKindSitsAtItsRecordSlotWithKeysOfItsOwn) {
    std::set<std::string> keys, names;
    for (std::size_t i = 0; i < ItemKinds().size(); ++i) {
        const auto& item = ItemKinds()[i];
        EXPECT_EQ(item.recordSlot, i) << item.name;
        // Compares addresses, so Item must return the table's own entry and not an equal copy.
        EXPECT_EQ(&Item(item.kind), &item) << item.name;
        EXPECT_TRUE(keys.insert(std::string(item.recordKey)).second) << item.recordKey;
        EXPECT_TRUE(names.insert(std::string(item.name)).second) << item.name;
    }
    for (std::size_t i = 0; i < UpgradableItemKinds().size(); ++i) {
        EXPECT_EQ(UpgradableItemKinds()[i]->upgradeSlot, i);
        EXPECT_TRUE(UpgradableItemKinds()[i]->HasUpgradeLevel());
    }
}

// Each kind must reach its own field: a count written through one kind shows on that kind alone,
// in the profile and in the save record.
TEST(ItemKinds, EachKindReadsAndWritesItsOwnCountAndLevel) {
    engine::SceneHarness harness;
    PlayerData& profile = AddProfile(harness);
    GameData save;
    for (const auto& item : ItemKinds()) {
        // Adding the slot makes each count unique, and the bases 100 and 200 keep profile and save
        // record apart.
        SetCountOf(profile, item.kind, 100 + static_cast<int>(item.recordSlot));
        (save.*item.setSavedCount)(200 + static_cast<int>(item.recordSlot));
        // Also called for kinds without a level, which must still read back as 0 below.
        SetUpgradeLevelOf(profile, item.kind, 1 + static_cast<int>(item.upgradeSlot));
    }
    for (const auto& item : ItemKinds()) {
        EXPECT_EQ(CountOf(profile, item.kind), 100 + static_cast<int>(item.recordSlot))
            << item.name;
        EXPECT_EQ((save.*item.getSavedCount)(), 200 + static_cast<int>(item.recordSlot))
            << item.name;
        EXPECT_EQ(UpgradeLevelOf(profile, item.kind),
                  item.HasUpgradeLevel() ? 1 + static_cast<int>(item.upgradeSlot) : 0)
            << item.name;
    }
    // Named getters tie the table to the real fields: cowrie has record slot 7, so 100 + 7, and
    // the phoenix feather has upgrade slot 6, so 1 + 6.
    EXPECT_EQ(profile.getNoOfCowrie(), 107);
    EXPECT_EQ(profile.getUpgradeLevelPhoenixFeather(), 7);
    AddToCountOf(profile, ItemKind::Asa, -40);
    EXPECT_EQ(profile.getNoOfAsa(), 60);
}
