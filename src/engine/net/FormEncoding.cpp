/*
 * Builds percent-encoded form bodies and checks request headers. EncodeForm passes keys and values
 * through PercentEncode, so a '&' or '=' inside them cannot be taken for a separator.
 */
#include "engine/net/FormEncoding.h"

namespace engine {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index HEX_DIGITS out of
        // range.
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes "%20".
            encoded += HEX_DIGITS[c >> 4];
            encoded += HEX_DIGITS[c & 0x0F];
        }
    }
    return encoded;
}

std::string EncodeForm(const std::vector<WebField>& form) {
    std::string body;
    for (const WebField& field : form) {
        // The '=' makes the body non-empty after one field, even one with an empty key.
        if (!body.empty()) {
            body += '&';
        }
        body += PercentEncode(field.key);
        body += '=';
        body += PercentEncode(field.value);
    }
    return body;
}

bool IsSafeHeader(const std::string& name, const std::string& value) {
    if (name.empty()) {
        return false;
    }
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c >= 0x7F || c == ':') {
            return false;
        }
    }
    // The explicit length keeps the zero byte in the searched set.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace engine
