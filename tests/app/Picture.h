#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace apptest {

/// A PNG read back for checking: RGBA pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Reads a PNG file; an empty picture when it cannot.
    static Picture Load(const std::filesystem::path& file);
    /// How many different colours it has (at 5 bits a channel).
    int DistinctColours() const;
    /// The spread (standard deviation) of its brightness, 0–255.
    double BrightnessSpread() const;
    /// Mean difference per channel from another picture of the same size, 0–255 (255 when the
    /// sizes differ).
    double MeanDifference(const Picture& other) const;
    /// True when it shows next to nothing: very few colours or an almost even brightness.
    bool Blank() const { return DistinctColours() < 12 || BrightnessSpread() < 3.0; }
};

}  // namespace apptest
