/*
 * Loads an image into tightly packed RGBA bytes and measures them, so that tests can judge a
 * screenshot by numbers. Alpha is stored but left out of the measures. A failed load gives a
 * picture of size zero, which has no colours and no spread and differs by 255 from any other.
 */
#include "app/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace apptest {

Picture Picture::Load(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4; the padding must
    // not get into the packed result.
    for (int row = 0; row < rgba->h; ++row) {
        const auto* from = static_cast<const std::uint8_t*>(rgba->pixels) +
                           static_cast<std::size_t>(row) * rgba->pitch;
        std::copy_n(from, static_cast<std::size_t>(rgba->w) * 4,
                    picture.rgba.data() + static_cast<std::size_t>(row) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

int Picture::DistinctColours() const {
    std::unordered_set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Each channel keeps its top 5 bits, so 200 and 207 both become 25 and count as one
        // colour. The three fill separate bits of a 15-bit key.
        colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
    }
    return static_cast<int>(colours.size());
}

double Picture::BrightnessSpread() const {
    if (rgba.empty()) return 0.0;
    double sum = 0.0, squares = 0.0;
    const double count = static_cast<double>(rgba.size() / 4);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        double brightness = 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
        sum += brightness;
        squares += brightness * brightness;
    }
    double mean = sum / count;
    // For an even picture, rounding can push the variance just below zero; without the clamp the
    // root would be NaN.
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

double Picture::MeanDifference(const Picture& other) const {
    if (width != other.width || height != other.height || rgba.empty()) return 255.0;
    double total = 0.0;
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        total += std::abs(static_cast<int>(rgba[i]) - static_cast<int>(other.rgba[i]));
    }
    // Three of every four bytes were summed, hence the 0.75.
    return total / (static_cast<double>(rgba.size()) * 0.75);
}

}  // namespace apptest
