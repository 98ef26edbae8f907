#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class GameData;
class PlayerData;

/// The eleven things a player holds a count of, in the order the player record sends them.
enum class ItemKind : std::uint8_t {
    Asa,
    Coconut,
    SuperSandals,
    Calabash,
    Feather,
    Fura,
    GroundnutPeel,
    Cowrie,
    Broomstick,
    DivineBroomstick,
    PhoenixFeather,
};

/// How many kinds of held things there are.
inline constexpr std::size_t ITEM_KIND_COUNT = 11;
/// How many kinds have a shop upgrade level in the player record.
inline constexpr std::size_t UPGRADE_SLOT_COUNT = 7;

/// Everything our code needs to reach one kind of held thing: its count in the profile and in the
/// save file, its place in the player record, its picture and, for upgradable power-ups, its
/// upgrade level. Loops over `ItemKinds()` take the place of one line per kind.
struct ItemKindInfo {
    /// The kind described.
    ItemKind kind;
    /// A short name for logs and tests ("asa", "broomstick").
    std::string_view name;
    /// The player record's form key of the count ("no_of_asa").
    std::string_view recordKey;
    /// The count's index among the record's eleven counts.
    std::size_t recordSlot;
    /// The app picture that shows the kind.
    std::string_view picture;
    /// The profile's count.
    int (PlayerData::*getCount)() const;
    void (PlayerData::*setCount)(int);
    /// The save file's copy of the count.
    std::int32_t (GameData::*getSavedCount)() const;
    void (GameData::*setSavedCount)(std::int32_t);
    /// The profile's upgrade level, or null for a kind the shop does not upgrade.
    int (PlayerData::*getUpgradeLevel)() const = nullptr;
    void (PlayerData::*setUpgradeLevel)(int) = nullptr;
    /// The record form key of the upgrade level, empty without one.
    std::string_view upgradeRecordKey = {};
    /// The level's index among the record's seven upgrade levels (meaningful with a level only).
    std::size_t upgradeSlot = 0;

    /// Whether the shop keeps an upgrade level for the kind.
    bool HasUpgradeLevel() const { return getUpgradeLevel != nullptr; }
};

/// Every kind, in record order (`ItemKinds()[i].recordSlot == i`).
std::span<const ItemKindInfo, ITEM_KIND_COUNT> ItemKinds();
/// The description of one kind.
const ItemKindInfo& Item(ItemKind kind);
/// The kinds that have an upgrade level, in the record's upgrade order
/// (`UpgradableItemKinds()[i]->upgradeSlot == i`).
std::span<const ItemKindInfo* const, UPGRADE_SLOT_COUNT> UpgradableItemKinds();

/// The profile's count of `kind`.
int CountOf(const PlayerData& player, ItemKind kind);
/// Sets the profile's count of `kind`.
void SetCountOf(PlayerData& player, ItemKind kind, int count);
/// Adds `amount` (which may be negative) to the profile's count of `kind`.
void AddToCountOf(PlayerData& player, ItemKind kind, int amount);
/// The profile's upgrade level of `kind`; 0 for a kind without one.
int UpgradeLevelOf(const PlayerData& player, ItemKind kind);
/// Sets the profile's upgrade level of `kind`; does nothing for a kind without one.
void SetUpgradeLevelOf(PlayerData& player, ItemKind kind, int level);
