/*
 * Checks the badge drawn for a player without a photo: first which initials a name gives, then the
 * picture itself. The drawing is judged by its transparency at chosen points and by counting and
 * comparing near-white pixels, so no reference image is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gameservice/InitialsBadge.h"

namespace {

// Which pixels of `picture` show the lettering (its ink is near white; the face and the ring
// are darker or yellow).
std::vector<bool> Ink(const platform::UserPicture& picture) {
    std::vector<bool> ink;
    // Four bytes make one pixel, so the result holds one mark per pixel, row by row.
    for (std::size_t at = 0; at + 3 < picture.rgba.size(); at += 4) {
        const std::uint8_t* pixel = &picture.rgba[at];
        ink.push_back(pixel[0] >= 230 && pixel[1] >= 220 && pixel[2] >= 190 && pixel[3] == 255);
    }
    return ink;
}

int Count(const std::vector<bool>& marks) {
    int count = 0;
    for (bool mark : marks) count += mark;
    return count;
}

// Finds the fourth byte of a pixel: in a 96-wide badge, x = 48 and y = 2 give (2 * 96 + 48) * 4 +
// 3 = 963.
std::uint8_t AlphaAt(const platform::UserPicture& picture, int x, int y) {
    return picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4 + 3)];
}

}  // namespace

TEST(InitialsBadge, ShowsTheFirstLettersOfTheFirstTwoWordsOrOfAOneWordName) {
    // Accents are dropped, digits count as initials, and a letter the badge can't show becomes
    // "?". A name with nothing usable gives a single "?", never an empty text.
    const struct {
        std::string name;
        std::string initials;
    } cases[] = {
        {"", "?"},
        {"  -!- ", "?"},
        {"a", "A"},
        {"ada", "AD"},
        {"Ada Obi", "AO"},
        {"  ada   obi  eze ", "AO"},
        {"Ada_Obi", "AO"},  // the server's spelling of "Ada:Obi"
        {"Runner 3f2a", "R3"},
        {"Élodie Ñúñez", "EN"},
        {"E\u0301mile", "EM"},  // an accent written after its letter
        {"Łukasz", "LU"},
        {"Ṣadé Ọlá", "SO"},
        {"ɓello ƙabir", "BK"},
        {"Ada 李", "A?"},
        {"李小龍", "?"},
        {"\xC3", "?"},  // a name cut inside a character
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(platform::Initials(name), initials) << name;
}

TEST(InitialsBadge, IsARoundPictureWithItsLettersOnIt) {
    const platform::UserPicture badge = platform::InitialsBadge("Ada Obi", 96);
    ASSERT_EQ(badge.width, 96);
    ASSERT_EQ(badge.height, 96);
    // Checked with ASSERT because the pixel reads below index straight into this buffer.
    ASSERT_EQ(badge.rgba.size(), 96u * 96u * 4u);
    EXPECT_EQ(AlphaAt(badge, 48, 48), 255);
    EXPECT_EQ(AlphaAt(badge, 48, 2), 255) << "the disc reaches the edge's middle";
    const std::pair<int, int> corners[] = {{0, 0}, {95, 0}, {0, 95}, {95, 95}};
    for (const auto& [x, y] : corners)
        EXPECT_EQ(AlphaAt(badge, x, y), 0) << "the corners are clear";

    const std::vector<bool> ink = Ink(badge);
    // 96 * 96 / 50 is 184 in whole numbers, so about 2% of the square must be ink.
    EXPECT_GT(Count(ink), 96 * 96 / 50) << "the letters show";
    // Drawing the same name again must give the same marks; without that, the next check would
    // prove nothing.
    EXPECT_EQ(Ink(platform::InitialsBadge("Ada Obi", 96)), ink);
    EXPECT_NE(Ink(platform::InitialsBadge("Zed Eze", 96)), ink) << "other letters, other marks";
    EXPECT_GT(Count(Ink(platform::InitialsBadge("", 96))), 0) << "a nameless badge shows its ?";
}
