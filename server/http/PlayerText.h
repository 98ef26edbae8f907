#pragma once

#include <string>
#include <string_view>

namespace dld::server {

/// Rules for the texts a player sends (ids, user names, login types), so no reply separator can
/// appear in them.
class PlayerText {
  public:
    /// Longest user name or login type kept, in bytes; longer ones are cut at a character boundary.
    static constexpr std::size_t MAX_NAME_BYTES = 128;

    /// Longest player id accepted, in bytes.
    static constexpr std::size_t MAX_ID_BYTES = 128;

    /// The character that takes the place of a separator or control character in a stored name.
    static constexpr char REPLACEMENT = '_';

    /// Tells whether `text` is well-formed UTF-8.
    static bool IsValidUtf8(std::string_view text);

    /// Returns a UTF-8 name as stored: each "|", ";", ":", "/", control character (C0 and C1) and
    /// bidirectional override or isolate replaced by "_", cut to MAX_NAME_BYTES.
    static std::string SanitizeName(std::string_view name);

    /// Tells whether `id` can name a player: 1 to MAX_ID_BYTES bytes of UTF-8 with none of the
    /// characters a name has replaced.
    static bool IsValidPlayerId(std::string_view id);
};

}  // namespace dld::server
