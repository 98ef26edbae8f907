#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/store/PlayerRecord.h"

namespace dld::server {

/// The fields of the two score posts ("highscore_update_fetch_two.php" and
/// "highscore_update_fetch_one.php").
struct ScoreForm {
    std::string playerId;
    std::string username;
    std::string playerLoginType;
    bool playerHasGottenReward = false;
    std::int32_t highScore = 0;
};

/// Reading and checking the request forms of the web API; every reader is strict about keys and
/// their order, and a false return comes with a short `error` for the 400 reply.
class ApiForms {
  public:
    /// Reads the 25-key record form; names come back sanitized.
    static bool ReadRecord(std::string_view body, PlayerRecord& record, std::string& error);

    /// Reads the five-key score form; the name comes back sanitized.
    static bool ReadScore(std::string_view body, ScoreForm& form, std::string& error);

    /// Reads the list request form (only "player_id"; an empty id is allowed, for a game playing
    /// offline).
    static bool ReadListRequest(std::string_view body, std::string& playerId, std::string& error);
};

}  // namespace dld::server
