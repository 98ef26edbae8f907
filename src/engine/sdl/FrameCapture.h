#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::sdl {

/// Pixels read back from the framebuffer, top row first, four bytes (RGBA) each.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Screen capture: reads what was drawn and writes it as a PNG picture.
class FrameCapture {
  public:
    /// Reads the bound framebuffer's `width` × `height` pixels.
    static CapturedFrame Read(int width, int height);
    /// Writes a frame as a PNG file; false with the reason in `error`.
    static bool SavePng(const CapturedFrame& frame, const std::filesystem::path& file,
                        std::string& error);
};

}  // namespace engine::sdl
