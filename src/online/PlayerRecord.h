#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WebRequest.h"
#include "foundation/ItemKinds.h"

class PlayerData;

namespace online {

/// The 25 values of a player record as the create request and every record post send them,
/// in the one order the web API knows.
struct RecordValues {
    std::string playerId, username, playerLoginType;
    int highScore = 0, playerRank = 0, selectedRunner = 0;
    /// The held counts, each at its kind's `recordSlot` (reach them through `count`).
    std::array<int, ITEM_KIND_COUNT> counts{};
    /// The upgrade levels, each at its kind's `upgradeSlot` (reach them through `upgradeLevel`).
    std::array<int, UPGRADE_SLOT_COUNT> upgrades{};
    int currentEnvironment = 0;

    /// The record's count of `kind`.
    int& count(ItemKind kind) { return counts[Item(kind).recordSlot]; }
    int count(ItemKind kind) const { return counts[Item(kind).recordSlot]; }
    /// The record's upgrade level of `kind`, which must have one.
    int& upgradeLevel(ItemKind kind);
    int upgradeLevel(ItemKind kind) const;

    /// The values the profile holds now.
    static RecordValues FromProfile(const PlayerData& player);
    /// The 25 form fields, integers as plain decimal text.
    std::vector<engine::WebField> Form() const;
};

/// The form keys of the player record, in request order.
extern const char* const RECORD_KEYS[25];

/// True when a reply's status word begins with "Success" (case-sensitive).
bool IsSuccess(std::string_view reply);
/// True when a reply's status word begins with "Returning".
bool IsReturning(std::string_view reply);

/// Reads a record reply: at least 26 "|"-separated fields, integers as decimal text that fits
/// 32 bits. A malformed reply yields nothing.
bool ParseRecordReply(std::string_view reply, RecordValues& out);
/// Writes a record reply's fields 1 to 25 into the profile; a malformed reply writes nothing and
/// returns false.
bool ApplyRecordReply(std::string_view reply, PlayerData& player);
/// The reply as it may be logged: without anything after the player id (where servers of an
/// earlier scheme handed out the ownership secret).
std::string ReplyForLog(std::string_view reply);

}  // namespace online
