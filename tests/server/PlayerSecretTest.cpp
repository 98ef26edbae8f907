/*
 * Checks how player secrets are generated, hashed, compared and read from an Authorization header,
 * and how the cache of their hashes behaves when it overflows. The tests call PlayerSecret and
 * SecretHashCache directly, without a server or a database.
 */
#include <gtest/gtest.h>

#include <set>

#include "server/auth/PlayerSecret.h"
#include "server/auth/SecretHashCache.h"

namespace dld::server {
namespace {

TEST(PlayerSecretTest, SecretsAreLongAndDifferEveryTime) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        auto secret = PlayerSecret::Generate();
        ASSERT_TRUE(secret);
        // The secret is written in hex, two characters for each random byte.
        EXPECT_EQ(secret->size(), PlayerSecret::SECRET_BYTES * 2);
        seen.insert(*secret);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(PlayerSecretTest, OnlyTheSameSecretMatchesItsHash) {
    auto secret = *PlayerSecret::Generate();
    auto hash = PlayerSecret::Hash(secret);
    EXPECT_TRUE(PlayerSecret::Matches(secret, hash));
    auto other = secret;
    // Changes only the last digit, and always to a different one, so a comparison that stops early
    // would be caught.
    other.back() = other.back() == '0' ? '1' : '0';
    EXPECT_FALSE(PlayerSecret::Matches(other, hash));
    EXPECT_FALSE(PlayerSecret::Matches(secret.substr(1), hash));
    // An empty secret is refused even against its own hash, so a request without a secret cannot
    // match.
    EXPECT_FALSE(PlayerSecret::Matches("", PlayerSecret::Hash("")));
}

// Compares against the well-known SHA-256 test value for "abc". The first two bytes and the last
// one are enough to notice another algorithm or a reversed byte order.
TEST(PlayerSecretTest, HashIsSha256) {
    auto hash = PlayerSecret::Hash("abc");
    EXPECT_EQ(hash[0], 0xba);
    EXPECT_EQ(hash[1], 0x78);
    EXPECT_EQ(hash[31], 0xad);
}

TEST(PlayerSecretTest, ReadsTheBearerToken) {
    struct Case {
        const char* header;
        const char* token;
    };
    // The scheme matches in any letter case and blanks around the token are dropped. A missing
    // blank after the scheme, a second word or another scheme yields an empty token.
    for (auto [header, token] : std::vector<Case>{{"Bearer abc", "abc"},
                                                  {"bearer abc", "abc"},
                                                  {"BEARER   abc  ", "abc"},
                                                  {"Bearer", ""},
                                                  {"Bearer ", ""},
                                                  {"Basic abc", ""},
                                                  {"Bearerabc", ""},
                                                  {"Bearer a b", ""},
                                                  {"", ""},
                                                  {"abc", ""}}) {
        EXPECT_EQ(PlayerSecret::ReadBearer(header), token) << header;
    }
}

}  // namespace
}  // namespace dld::server

namespace dld::server {
namespace {

TEST(SecretHashCacheTest, KeepsHashesWithinItsCapacity) {
    SecretHashCache cache(64);
    EXPECT_FALSE(cache.Find("p1"));
    cache.Keep("p1", PlayerSecret::Hash("one"));
    EXPECT_EQ(cache.Find("p1"), PlayerSecret::Hash("one"));

    // Puts in far more players than the capacity of 64, so most hashes have to be dropped again.
    for (int i = 0; i < 10000; ++i) {
        cache.Keep("player-" + std::to_string(i), PlayerSecret::Hash(std::to_string(i)));
    }
    int kept = 0;
    for (int i = 0; i < 10000; ++i) {
        if (auto hash = cache.Find("player-" + std::to_string(i))) {
            EXPECT_EQ(*hash, PlayerSecret::Hash(std::to_string(i)))
                << "a kept hash belongs to its player";
            ++kept;
        }
    }
    EXPECT_GT(kept, 0);
    // The limit is loose: up to 16 entries above the capacity are accepted, so 80 pass and 81
    // fail. Which players stay is left open.
    EXPECT_LE(kept, 64 + 16) << "the cache stays near its capacity";
}

}  // namespace
}  // namespace dld::server
