/*
 * Holds one constant table with a row per item kind, tying its names and numbers to the PlayerData
 * and GameData accessors for its count and, for some kinds, its upgrade level. The helpers look up
 * a row by kind and call the player accessors through its member pointers, so callers need no
 * switch over kinds. A second table points into the first to list the upgradable kinds in slot
 * order.
 */
#include "foundation/ItemKinds.h"

#include <cassert>

#include "foundation/GameData.h"
#include "foundation/PlayerData.h"

namespace {

using P = PlayerData;
using G = GameData;

// Item() indexes this table by enumerator value, so a row's position must equal its ItemKind's
// value; reordering rows would silently pair a kind with another's accessors. Rows such as cowrie
// stop after the count accessors and leave the upgrade fields at their defaults.
constexpr std::array<ItemKindInfo, ITEM_KIND_COUNT> KINDS{{
    {ItemKind::Asa, "asa", "no_of_asa", 0, "asa", &P::getNoOfAsa, &P::setNoOfAsa, &G::getNoOfAsa,
     &G::setNoOfAsa},
    {ItemKind::Coconut, "coconut", "no_of_coconut", 1, "coconut", &P::getNoOfCoconut,
     &P::setNoOfCoconut, &G::getNoOfCoconut, &G::setNoOfCoconut},
    {ItemKind::SuperSandals, "super sandals", "no_of_super_sandals", 2, "kitto",
     &P::getNoOfSuperSandals, &P::setNoOfSuperSandals, &G::getNoOfKitto, &G::setNoOfKitto,
     &P::getUpgradeLevelSuperSandals, &P::setUpgradeLevelSuperSandals,
     "upgrade_level_super_sandals", 0},
    {ItemKind::Calabash, "calabash", "no_of_calabash", 3, "calabash", &P::getNoOfCalabashMultiplier,
     &P::setNoOfCalabashMultiplier, &G::getNoOfCalabashMultiplier, &G::setNoOfCalabashMultiplier,
     &P::getUpgradeLevelCalabash, &P::setUpgradeLevelCalabash, "upgrade_level_calabash", 3},
    {ItemKind::Feather, "feather", "no_of_feather", 4, "feather", &P::getNoOfFeatherMagnet,
     &P::setNoOfFeatherMagnet, &G::getNoOfFeatherMagnet, &G::setNoOfFeatherMagnet,
     &P::getUpgradeLevelFeather, &P::setUpgradeLevelFeather, "upgrade_level_feather", 1},
    {ItemKind::Fura, "fura", "no_of_fura", 5, "fura", &P::getNoOfFuraEnergyBoost,
     &P::setNoOfFuraEnergyBoost, &G::getNoOfFuraEnergyBoost, &G::setNoOfFuraEnergyBoost},
    {ItemKind::GroundnutPeel, "groundnut peel", "no_of_groundnut_peel", 6, "groundnut peel",
     &P::getNoOfGroundnutPeel, &P::setNoOfGroundnutPeel, &G::getNoOfGroundnutPeel,
     &G::setNoOfGroundnutPeel, &P::getUpgradeLevelGroundnutpeel, &P::setUpgradeLevelGroundnutpeel,
     "upgrade_level_groundnut_peel", 4},
    {ItemKind::Cowrie, "cowrie", "no_of_cowrie", 7, "cowrie", &P::getNoOfCowrie, &P::setNoOfCowrie,
     &G::getNoOfCowrie, &G::setNoOfCowrie},
    {ItemKind::Broomstick, "broomstick", "no_of_broomstick", 8, "broomstick", &P::getNoOfBroomstick,
     &P::setNoOfBroomstick, &G::getNoOfBroomstick, &G::setNoOfBroomstick,
     &P::getUpgradeLevelBroomstick, &P::setUpgradeLevelBroomstick, "upgrade_level_broomstick", 2},
    {ItemKind::DivineBroomstick, "divine broomstick", "no_of_divine_broomstick", 9,
     "divine broomstick", &P::getNoOfDivineBroomstick, &P::setNoOfDivineBroomstick,
     &G::getNoOfDivineBroomstick, &G::setNoOfDivineBroomstick, &P::getUpgradeLevelDivineBroomstick,
     &P::setUpgradeLevelDivineBroomstick, "upgrade_level_divine_broomstick", 5},
    {ItemKind::PhoenixFeather, "phoenix feather", "no_of_phoenix_feather", 10, "phoenix feather",
     &P::getNoOfPhoenixFeather, &P::setNoOfPhoenixFeather, &G::getNoOfPhoenixFeather,
     &G::setNoOfPhoenixFeather, &P::getUpgradeLevelPhoenixFeather,
     &P::setUpgradeLevelPhoenixFeather, "upgrade_level_phoenix_feather", 6},
}};

// Ordered by the slot number that ends each upgradable row, not by kind: feather is row 4 but has
// slot 1, so it comes second. Moving a row or changing a slot means updating these indices too.
constexpr std::array<const ItemKindInfo*, UPGRADE_SLOT_COUNT> UPGRADABLE{
    &KINDS[2], &KINDS[4], &KINDS[8], &KINDS[3], &KINDS[6], &KINDS[9], &KINDS[10]};

}  // namespace

// The span views static storage, so it stays valid for the whole run.
std::span<const ItemKindInfo, ITEM_KIND_COUNT> ItemKinds() {
    return KINDS;
}

const ItemKindInfo& Item(ItemKind kind) {
    auto index = static_cast<std::size_t>(kind);
    // The cast turns a negative value into a huge one, so this single comparison covers both ends
    // of the range. It vanishes when NDEBUG is defined, leaving a valid kind as the caller's duty.
    assert(index < KINDS.size());
    return KINDS[index];
}

std::span<const ItemKindInfo* const, UPGRADE_SLOT_COUNT> UpgradableItemKinds() {
    return UPGRADABLE;
}

int CountOf(const PlayerData& player, ItemKind kind) {
    return (player.*Item(kind).getCount)();
}

void SetCountOf(PlayerData& player, ItemKind kind, int count) {
    (player.*Item(kind).setCount)(count);
}

// A negative amount subtracts. The sum is not clamped here: a count of 3 with amount -5 hands -2
// to the setter.
void AddToCountOf(PlayerData& player, ItemKind kind, int amount) {
    SetCountOf(player, kind, CountOf(player, kind) + amount);
}

int UpgradeLevelOf(const PlayerData& player, ItemKind kind) {
    const auto& item = Item(kind);
    // A kind without an upgrade level reads as 0, and the test keeps its unset getter from being
    // called.
    return item.HasUpgradeLevel() ? (player.*item.getUpgradeLevel)() : 0;
}

void SetUpgradeLevelOf(PlayerData& player, ItemKind kind, int level) {
    const auto& item = Item(kind);
    // For a kind without an upgrade level the call does nothing, and the caller gets no signal.
    if (item.HasUpgradeLevel()) (player.*item.setUpgradeLevel)(level);
}
