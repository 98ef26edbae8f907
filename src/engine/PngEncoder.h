#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Encodes RGBA8 pixels (rows from the top down) as a PNG file's bytes. The picture data is
/// stored without compression: the pictures the game writes are small and rare, and any PNG
/// reader opens them.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
