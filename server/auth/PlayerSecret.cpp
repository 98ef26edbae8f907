/*
 * Makes owner secrets, takes a presented one out of an Authorization header and compares it with a
 * stored hash. Matches runs the presented text through Hash, so both sides are digests of equal
 * length. ReadBearer checks only the scheme and the blanks; length and characters are left to
 * IsWellFormed, which callers must ask separately. No state is kept between calls.
 */
#include "server/auth/PlayerSecret.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cctype>

namespace dld::server {

std::optional<std::string> PlayerSecret::Generate() {
    std::array<unsigned char, SECRET_BYTES> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        return std::nullopt;
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string secret;
    for (unsigned char byte : bytes) {
        // High digit first: byte 0x3f becomes "3f", and 32 bytes make 64 characters.
        secret += DIGITS[byte >> 4];
        secret += DIGITS[byte & 0x0f];
    }
    // A plain memset could be optimised away here, as the array isn't read again.
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return secret;
}

bool PlayerSecret::IsWellFormed(std::string_view secret) {
    if (secret.size() < MIN_SECRET_CHARS || secret.size() > MAX_SECRET_CHARS) {
        return false;
    }
    for (char c : secret) {
        // The cast matters because isalnum is undefined for negative char values.
        bool tokenChar = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' ||
                         c == '_' || c == '~' || c == '+' || c == '/' || c == '=';
        if (!tokenChar) {
            return false;
        }
    }
    return true;
}

SecretHash PlayerSecret::Hash(std::string_view secret) {
    SecretHash hash{};
    unsigned int length = 0;
    EVP_Digest(secret.data(), secret.size(), hash.data(), &length, EVP_sha256(), nullptr);
    return hash;
}

bool PlayerSecret::Matches(std::string_view presented, const SecretHash& stored) {
    if (presented.empty()) {
        return false;
    }
    // Comparing hashes of equal length keeps the time of the comparison free of the secret's
    // content.
    auto hash = Hash(presented);
    return CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
}

std::string_view PlayerSecret::ReadBearer(std::string_view header) {
    constexpr std::string_view SCHEME = "bearer";
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!header.empty() && isBlank(header.front())) {
        header.remove_prefix(1);
    }
    while (!header.empty() && isBlank(header.back())) {
        header.remove_suffix(1);
    }
    // The size is tested first, so the index stays in range. "Bearer" alone and "Bearerabc" both
    // give an empty result.
    if (header.size() <= SCHEME.size() || !isBlank(header[SCHEME.size()])) {
        return {};
    }
    for (std::size_t i = 0; i < SCHEME.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(header[i])) != SCHEME[i]) {
            return {};
        }
    }
    // The token is a view into the header's own text and is valid only as long as that text.
    auto token = header.substr(SCHEME.size());
    while (!token.empty() && isBlank(token.front())) {
        token.remove_prefix(1);
    }
    // A blank inside the token, as in "Bearer a b", rejects the whole header.
    for (char c : token) {
        if (isBlank(c)) {
            return {};
        }
    }
    return token;
}

}  // namespace dld::server
