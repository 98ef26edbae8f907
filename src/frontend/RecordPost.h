#pragma once

#include <string>

namespace engine {
class Log;
class WebRequest;
}  // namespace engine
namespace online {
class WebApi;
}

/// What a menu's record post to "player_update.php" came to.
enum class RecordPostOutcome { Saved, NetworkDown, Refused };

/// Judges a finished record post as the menu screens do: keeps the reply in `responseText` and a
/// failure in `errorMessage`, and logs what went wrong.
RecordPostOutcome JudgeRecordPost(const online::WebApi& api, const engine::WebRequest& request,
                                  engine::Log& log, std::string& responseText,
                                  std::string& errorMessage);
