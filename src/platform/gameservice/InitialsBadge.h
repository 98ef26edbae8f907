#pragma once

#include <string_view>

#include "platform/gameservice/GameService.h"

namespace platform {

/// A round badge of `pixels` × `pixels` with the initials of `name` (its first letter and the
/// first letter after a space, or its first two letters) in a lantern-lit ring, on a colour that
/// the name picks, so two players rarely look alike.
UserPicture InitialsBadge(std::string_view name, int pixels = 128);

/// The one or two letters the badge of `name` shows, upper case ("?" for a name without any).
std::string Initials(std::string_view name);

}  // namespace platform
