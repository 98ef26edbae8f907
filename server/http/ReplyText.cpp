/*
 * Builds each reply by appending formatted fields to one string. Nothing is escaped, so a
 * separator inside a name or id would shift the fields a client reads.
 */
#include "server/http/ReplyText.h"

#include <fmt/format.h>

namespace dld::server {

std::string ReplyText::Record(std::string_view status, const PlayerRecord& record) {
    std::string text = fmt::format("{}|{}|{}", status, record.username, record.playerLoginType);
    for (auto number : record.numbers) {
        fmt::format_to(std::back_inserter(text), "|{}", number);
    }
    fmt::format_to(std::back_inserter(text), "|{}", record.playerId);
    return text;
}

std::string ReplyText::ThisWeek(std::span<const LeaderboardEntry> entries) {
    std::string text = "Success";
    for (const auto& entry : entries) {
        fmt::format_to(std::back_inserter(text), ";{}:{}", entry.username, entry.score);
    }
    return text;
}

std::string ReplyText::LastWeek(std::span<const LeaderboardEntry> entries) {
    std::string text;
    for (const auto& entry : entries) {
        // An empty text marks the first entry, since each entry adds at least its colons. The flag
        // is spelled as 1 or 0 because fmt prints a bool as "true" or "false".
        fmt::format_to(std::back_inserter(text), "{}{}:{}:{}:{}", text.empty() ? "" : ";",
                       entry.username, entry.score, entry.playerId, entry.prizeTaken ? 1 : 0);
    }
    return text;
}

}  // namespace dld::server
