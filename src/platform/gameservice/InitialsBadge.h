#pragma once

#include <string>
#include <string_view>

#include "platform/gameservice/GameService.h"

namespace platform {

/// A round badge of `pixels` × `pixels` (RGBA, rows from the top down) with the `Initials` of
/// `name` in a lantern-lit ring, on a colour that the name picks, so two players rarely look alike.
UserPicture InitialsBadge(std::string_view name, int pixels = 128);

/// The one or two letters the badge of `name` (UTF-8) shows, upper case: the first letters of its
/// first two words, or a one-word name's first two letters. An accented Latin letter shows as its
/// base letter (É as E, Ṣ as S), any other letter as "?"; a name without a letter it can draw is
/// "?".
std::string Initials(std::string_view name);

}  // namespace platform
