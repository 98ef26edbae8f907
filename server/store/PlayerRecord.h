#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dld::server {

/// Number of integer fields of a player record (high score to current environment).
inline constexpr std::size_t RECORD_NUMBER_COUNT = 22;

/// The 25 form keys of a player record, in the order every record post and create request sends
/// them.
inline constexpr std::array<std::string_view, 3 + RECORD_NUMBER_COUNT> RECORD_KEYS{
    "player_id",
    "username",
    "player_login_type",
    "high_score",
    "player_rank",
    "selected_runner",
    "no_of_asa",
    "no_of_coconut",
    "no_of_super_sandals",
    "no_of_calabash",
    "no_of_feather",
    "no_of_fura",
    "no_of_groundnut_peel",
    "no_of_cowrie",
    "no_of_broomstick",
    "no_of_divine_broomstick",
    "no_of_phoenix_feather",
    "upgrade_level_super_sandals",
    "upgrade_level_feather",
    "upgrade_level_broomstick",
    "upgrade_level_calabash",
    "upgrade_level_groundnut_peel",
    "upgrade_level_divine_broomstick",
    "upgrade_level_phoenix_feather",
    "current_environment",
};

/// The record's integer fields by name, in record order; each names its slot in
/// `PlayerRecord::numbers`.
enum class RecordNumber : std::size_t {
    HighScore,
    PlayerRank,
    SelectedRunner,
    NoOfAsa,
    NoOfCoconut,
    NoOfSuperSandals,
    NoOfCalabash,
    NoOfFeather,
    NoOfFura,
    NoOfGroundnutPeel,
    NoOfCowrie,
    NoOfBroomstick,
    NoOfDivineBroomstick,
    NoOfPhoenixFeather,
    UpgradeLevelSuperSandals,
    UpgradeLevelFeather,
    UpgradeLevelBroomstick,
    UpgradeLevelCalabash,
    UpgradeLevelGroundnutPeel,
    UpgradeLevelDivineBroomstick,
    UpgradeLevelPhoenixFeather,
    CurrentEnvironment,
};

/// Returns the slot of a named integer field in `PlayerRecord::numbers`.
constexpr std::size_t RecordSlot(RecordNumber number) {
    return static_cast<std::size_t>(number);
}

static_assert(RecordSlot(RecordNumber::CurrentEnvironment) + 1 == RECORD_NUMBER_COUNT);

/// Returns the form key (and storage column) of integer field `index` of a record.
constexpr std::string_view RecordNumberKey(std::size_t index) {
    return RECORD_KEYS[3 + index];
}

/// One player's stored progress: the 25 values of the player record.
struct PlayerRecord {
    std::string playerId;
    std::string username;
    std::string playerLoginType;
    /// The 22 integers in record order; reach one by name with `RecordSlot`.
    std::array<std::int32_t, RECORD_NUMBER_COUNT> numbers{};

    bool operator==(const PlayerRecord&) const = default;
};

}  // namespace dld::server
