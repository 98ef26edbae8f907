#include "platform/gameservice/InitialsBadge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace platform {

namespace {

// Letters and digits as 5 × 7 dots, one row of five bits a line, top row first.
using Glyph = std::array<std::uint8_t, 7>;

Glyph GlyphOf(char c) {
    static const std::array<Glyph, 26> letters{{
        {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
        {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
        {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
        {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
        {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
        {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
        {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
        {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
        {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
        {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
        {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
        {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
        {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
    }};
    static const std::array<Glyph, 10> digits{{
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
        {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
        {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
        {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
        {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
        {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    }};
    if (c >= 'A' && c <= 'Z') return letters[static_cast<std::size_t>(c - 'A')];
    if (c >= '0' && c <= '9') return digits[static_cast<std::size_t>(c - '0')];
    return {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04};  // "?"
}

struct Colour {
    float r, g, b;
};

// Deep dusk colours the badge's face may take; the lettering is always lantern gold.
constexpr std::array<Colour, 6> FACES{{{0.42f, 0.20f, 0.45f},
                                       {0.20f, 0.30f, 0.55f},
                                       {0.55f, 0.22f, 0.22f},
                                       {0.18f, 0.42f, 0.36f},
                                       {0.50f, 0.32f, 0.16f},
                                       {0.30f, 0.22f, 0.50f}}};
constexpr Colour LANTERN{0.98f, 0.72f, 0.26f};
constexpr Colour INK{1.0f, 0.95f, 0.84f};

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string Initials(std::string_view name) {
    std::string letters;
    bool startOfWord = true;
    for (char c : name) {
        if (!IsWordChar(c)) {
            startOfWord = true;
            continue;
        }
        if (startOfWord) letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        startOfWord = false;
        if (letters.size() == 2) return letters;
    }
    if (letters.size() == 1) {
        // One word: its first two letters.
        for (std::size_t i = 0, seen = 0; i < name.size(); ++i) {
            if (!IsWordChar(name[i])) continue;
            if (++seen == 2) {
                letters += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
                break;
            }
        }
    }
    return letters.empty() ? "?" : letters;
}

UserPicture InitialsBadge(std::string_view name, int pixels) {
    UserPicture picture{
        pixels, pixels,
        std::vector<std::uint8_t>(static_cast<std::size_t>(pixels * pixels * 4), 0)};
    const Colour face = FACES[std::hash<std::string_view>{}(name) % FACES.size()];
    const std::string letters = Initials(name);

    // The letters' dots, as centres in the unit square (y down), so each pixel can ask how far
    // the nearest dot is.
    const float dot = 0.062f;
    const float letterWidth = 5 * dot, gap = 1.2f * dot;
    const float totalWidth = static_cast<float>(letters.size()) * letterWidth +
                             static_cast<float>(letters.size() - 1) * gap;
    std::vector<std::pair<float, float>> dots;
    for (std::size_t l = 0; l < letters.size(); ++l) {
        const Glyph glyph = GlyphOf(letters[l]);
        const float left = 0.5f - totalWidth / 2 + static_cast<float>(l) * (letterWidth + gap);
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if (glyph[static_cast<std::size_t>(row)] & (0x10 >> column)) {
                    dots.emplace_back(left + (static_cast<float>(column) + 0.5f) * dot,
                                      0.5f - 3.5f * dot + (static_cast<float>(row) + 0.5f) * dot);
                }
            }
        }
    }

    const float pixel = 1.0f / static_cast<float>(pixels);
    auto coverage = [&](float distance) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); };
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * pixel,
                        v = (static_cast<float>(y) + 0.5f) * pixel;
            const float fromCentre = std::hypot(u - 0.5f, v - 0.5f);
            float nearestDot = 1.0f;
            for (const auto& [dx, dy] : dots)
                nearestDot = std::min(nearestDot, std::hypot(u - dx, v - dy));
            const float disc = coverage(fromCentre - 0.48f);
            const float ring = coverage(std::abs(fromCentre - 0.45f) - 0.025f);
            const float letter = coverage(nearestDot - dot * 0.52f);
            // A little light from the top makes the face read as a lantern-lit disc.
            const float light = 1.0f + 0.25f * (0.5f - v);
            Colour c{face.r * light, face.g * light, face.b * light};
            auto over = [&](const Colour& top, float amount) {
                c = {c.r + (top.r - c.r) * amount, c.g + (top.g - c.g) * amount,
                     c.b + (top.b - c.b) * amount};
            };
            over(LANTERN, ring);
            over(INK, letter);
            std::uint8_t* out = &picture.rgba[static_cast<std::size_t>((y * pixels + x) * 4)];
            out[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[3] = static_cast<std::uint8_t>(disc * 255.0f + 0.5f);
        }
    }
    return picture;
}

}  // namespace platform
