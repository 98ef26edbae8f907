#pragma once

namespace art {

/// The three regions of the track, numbered as the profile keeps them.
enum class Region { North = 0, South = 1, East = 2 };

}  // namespace art
