#pragma once

#include <functional>
#include <string>

#include "engine/Task.h"

namespace engine {
class Engine;
}

/// Where a menu keeps the reply of the record post it sends before moving on, and what it tells
/// the player when that post fails.
struct MenuRecordPost {
    std::string& responseText;
    std::string& errorMessage;
    /// The message when the post could not reach the server.
    const char* networkErrorText;
    /// The message when the server did not accept it.
    const char* refusedText;
};

/// Posts the profile's record to "player_update.php" as a menu does before it moves on: keeps
/// the reply and any failure in `post`, logs what went wrong, then runs `saved` after "Success"
/// or `failed` with the message for the player.
engine::Task PostMenuRecord(engine::Engine& engine, MenuRecordPost post,
                            std::function<void()> saved,
                            std::function<void(const char* message)> failed);
