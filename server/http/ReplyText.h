#pragma once

#include <span>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace dld::server {

/// The plain-text replies of the web API, built from stored values whose names hold no separator.
class ReplyText {
  public:
    /// Returns the record reply: the status word, the 24 values after the id, and the id, all
    /// joined by "|".
    static std::string Record(std::string_view status, const PlayerRecord& record);

    /// Returns this week's list: "Success" and then ";name:score" per entry.
    static std::string ThisWeek(std::span<const LeaderboardEntry> entries);

    /// Returns last week's list: "name:score:player_id:flag" per entry, joined by ";" (flag "1"
    /// once claimed).
    static std::string LastWeek(std::span<const LeaderboardEntry> entries);
};

}  // namespace dld::server
