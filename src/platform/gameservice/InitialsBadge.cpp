#include "platform/gameservice/InitialsBadge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A name's text as characters: each UTF-8 sequence decoded, a broken one as U+FFFD.
std::vector<char32_t> Characters(std::string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = lead < 0x80 ? lead : lead < 0xC0 ? 0xFFFD : lead & (0x7F >> length);
        std::size_t taken = 1;
        for (; taken < length && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if ((next & 0xC0) != 0x80) break;
            c = (c << 6) | (next & 0x3F);
        }
        characters.push_back(taken < length ? 0xFFFD : c);
        i += taken;
    }
    return characters;
}

enum class CharacterKind { Letter, Separator, Accent };

CharacterKind KindOf(char32_t c) {
    if (c < 0x80) {
        return std::isalnum(static_cast<int>(c)) ? CharacterKind::Letter : CharacterKind::Separator;
    }
    // A combining accent belongs to the letter before it.
    if (c >= 0x300 && c < 0x370) return CharacterKind::Accent;
    // Latin-1's spaces and signs, × and ÷, and the general and CJK punctuation and spaces.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c < 0x2070) ||
        (c >= 0x3000 && c < 0x3040))
        return CharacterKind::Separator;
    return CharacterKind::Letter;
}

// The letter of the badge's alphabet that shows `c`: an accented Latin letter shows its base
// letter; a letter the badge cannot draw shows as "?".
char DrawnAs(char32_t c) {
    if (c < 0x80) return static_cast<char>(std::toupper(static_cast<int>(c)));
    if (c >= 0xC0 && c <= 0xFF) {
        // À to ß, and à to ÿ in the same order (× and ÷ are no letters).
        constexpr std::string_view LATIN1 = "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTS";
        return c == 0xFF ? 'Y' : LATIN1[(c - 0xC0) & 0x1F];
    }
    if (c >= 0x100 && c < 0x180) {
        // Latin Extended-A in order, as runs of one base letter: Ā ā Ă ă Ą ą are six A's.
        constexpr std::pair<char, char32_t> RUNS[] = {
            {'A', 6}, {'C', 8},  {'D', 4},  {'E', 10}, {'G', 8}, {'H', 4}, {'I', 12},
            {'J', 2}, {'K', 3},  {'L', 10}, {'N', 9},  {'O', 8}, {'R', 6}, {'S', 8},
            {'T', 6}, {'U', 12}, {'W', 2},  {'Y', 3},  {'Z', 6}, {'S', 1}};
        char32_t at = c - 0x100;
        for (const auto& [letter, count] : RUNS) {
            if (at < count) return letter;
            at -= count;
        }
    }
    // The other letters of Hausa, Igbo and Yoruba names.
    constexpr std::pair<char32_t, char> WEST_AFRICAN[] = {
        {0x181, 'B'},  {0x253, 'B'},  {0x18A, 'D'},  {0x257, 'D'},  {0x198, 'K'},
        {0x199, 'K'},  {0x1F8, 'N'},  {0x1F9, 'N'},  {0x1E44, 'N'}, {0x1E45, 'N'},
        {0x1E62, 'S'}, {0x1E63, 'S'}, {0x1EB8, 'E'}, {0x1EB9, 'E'}, {0x1ECA, 'I'},
        {0x1ECB, 'I'}, {0x1ECC, 'O'}, {0x1ECD, 'O'}, {0x1EE4, 'U'}, {0x1EE5, 'U'}};
    for (const auto& [letter, drawn] : WEST_AFRICAN) {
        if (c == letter) return drawn;
    }
    return '?';
}

}  // namespace

std::string Initials(std::string_view name) {
    // The first letter of each of the first two words, and the first word's second letter.
    std::vector<char32_t> wordStarts;
    char32_t secondLetter = 0;
    bool startOfWord = true;
    for (char32_t c : Characters(name)) {
        const CharacterKind kind = KindOf(c);
        if (kind == CharacterKind::Accent) continue;
        if (kind == CharacterKind::Separator) {
            startOfWord = true;
            continue;
        }
        if (startOfWord) {
            wordStarts.push_back(c);
            if (wordStarts.size() == 2) break;
        } else if (wordStarts.size() == 1 && !secondLetter) {
            secondLetter = c;
        }
        startOfWord = false;
    }
    // One word: its first two letters.
    if (wordStarts.size() == 1 && secondLetter) wordStarts.push_back(secondLetter);
    std::string letters;
    for (char32_t c : wordStarts) letters += DrawnAs(c);
    return letters.find_first_not_of('?') == std::string::npos ? "?" : letters;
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
