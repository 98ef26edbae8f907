/*
 * Copies the drawn pixels out of OpenGL into a frame and writes such a frame to disk as PNG. Read
 * needs a current GL context and takes the pixels from whichever framebuffer is bound; SavePng
 * works on the frame alone, so it can run later.
 */
#include "engine/sdl/FrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>

namespace engine::sdl {

CapturedFrame FrameCapture::Read(int width, int height) {
    CapturedFrame frame;
    frame.width = width;
    frame.height = height;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    // Rows come back without padding, whatever alignment was set before, so each is exactly
    // rowBytes long.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    // OpenGL reads from the bottom row up; pictures start at the top.
    for (int row = 0; row < height; ++row) {
        // With a height of 3, row 0 is taken from row 2 of the read-back.
        std::memcpy(frame.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    rowBytes);
    }
    // Blending can leave alpha below 255 in the framebuffer, which would make the PNG see-through.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    return frame;
}

bool FrameCapture::SavePng(const CapturedFrame& frame, const std::filesystem::path& file,
                           std::string& error) {
    // The surface below reads width × height × 4 bytes through a bare pointer, so a shorter buffer
    // is refused here.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgba.size() < static_cast<std::size_t>(frame.width) * frame.height * 4) {
        error = "empty frame";
        return false;
    }
    // The surface borrows the frame's pixels instead of copying them; freeing it leaves them
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(frame.rgba.data()), frame.width, frame.height, 32,
        frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::sdl
