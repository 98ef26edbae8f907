#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

/// One entry of this week's list: rank i is the i-th element after the ignored first one.
struct ThisWeekEntry {
    int rank = 0;
    std::string name;
    std::string score;
};

/// One entry of last week's final list; the player id and reward flag are read for the first
/// six ranks only ("0": the prize is not taken yet).
struct LastWeekEntry {
    int rank = 0;
    std::string name;
    std::string score;
    std::string playerId;
    std::string rewardFlag;
};

/// Reads a "leaderboard_two.php" reply ("Success;name:score;…"). Missing parts read as empty.
std::vector<ThisWeekEntry> ParseThisWeekList(std::string_view reply);
/// Reads a "leaderboard_one.php" reply ("name:score:id:flag;…"); an empty reply has no entries.
/// Missing parts read as empty.
std::vector<LastWeekEntry> ParseLastWeekList(std::string_view reply);

/// A calendar moment in UTC.
struct UtcDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    /// Seconds since 1970-01-01 00:00:00 UTC.
    std::int64_t EpochSeconds() const;
};

/// Reads a "fetch_countdown_date.php" reply (MM-DD-YYYY/hh:mm:ss) as a UTC moment.
std::optional<UtcDateTime> ParseCountdownDate(std::string_view reply);

/// A "daily_reward_timer.php" reply: the date as one number (YYYYMMDD) and the time text.
struct ServerTime {
    long long date = 0;
    std::string time;
};
/// Reads a server time reply (YYYY-MM-DD/hh:mm:ss).
std::optional<ServerTime> ParseServerTime(std::string_view reply);

}  // namespace online
