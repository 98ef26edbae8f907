/*
 * Turns a form body into ordered key and value pairs, and text back into its escaped form. Parse
 * splits the raw body first and has Decode unescape each half afterwards, so an escaped "&" or "="
 * stays part of its value. HasKeys and ReadInt32 then check decoded text.
 */
#include "server/http/FormBody.h"

#include <fmt/format.h>

#include <charconv>

namespace dld::server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

// The fields already in `fields` are written over rather than made anew, so a caller that keeps
// its list between forms reuses the strings' storage.
bool FormBody::Parse(std::string_view body, std::vector<FormField>& fields, std::string& error) {
    std::size_t count = 0;
    while (!body.empty()) {
        auto end = body.find('&');
        auto pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        // Empty pieces are skipped, so "a=1&&b=2" yields two fields.
        if (pair.empty()) {
            continue;
        }
        // The first "=" splits the pair: "a=b=c" gives key "a" and value "b=c".
        auto equals = pair.find('=');
        if (equals == std::string_view::npos) {
            fields.resize(count);
            error = "a form field has no \"=\"";
            return false;
        }
        if (count == fields.size()) {
            fields.emplace_back();
        }
        auto& field = fields[count++];
        if (!Decode(pair.substr(0, equals), field.key) ||
            !Decode(pair.substr(equals + 1), field.value)) {
            // Drops the half-decoded field; the complete ones before it stay.
            fields.resize(count - 1);
            error = "a form field has a broken percent escape";
            return false;
        }
    }
    // Cuts off fields left over from a longer earlier form.
    fields.resize(count);
    return true;
}

bool FormBody::Decode(std::string_view text, std::string& decoded) {
    if (text.find_first_of("%+") == std::string_view::npos) {
        decoded.assign(text);  // most keys and values need no decoding
        return true;
    }
    decoded.clear();
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c != '%') {
            decoded += c;
        } else {
            // An escape needs two characters after the "%", so "%4" at the end of the text fails
            // here instead of reading past it.
            int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return false;
            }
            // For "%4a", 4 << 4 | 10 is 74, the letter "J".
            decoded += static_cast<char>(high << 4 | low);
            i += 2;
        }
    }
    return true;
}

std::string FormBody::Encode(std::string_view text) {
    std::string encoded;
    for (char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and not format as two hex
        // digits. A blank becomes "%20", which Decode reads as well as "+".
        auto byte = static_cast<unsigned char>(c);
        encoded += IsUnreserved(byte) ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

bool FormBody::HasKeys(std::span<const FormField> fields, std::span<const std::string_view> keys,
                       std::string& error) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i >= fields.size()) {
            error = fmt::format("missing key \"{}\"", keys[i]);
            return false;
        }
        // Position matters: the right keys in another order fail at the first one out of place,
        // numbered from 1 in the error.
        if (fields[i].key != keys[i]) {
            error = fmt::format("field {} is not \"{}\"", i + 1, keys[i]);
            return false;
        }
    }
    if (fields.size() > keys.size()) {
        error = fmt::format("unexpected field {} after \"{}\"", keys.size() + 1, keys.back());
        return false;
    }
    return true;
}

bool FormBody::ReadInt32(std::string_view text, std::int32_t& value) {
    auto digits = text.starts_with('-') ? text.substr(1) : text;
    // Requires a digit right after the optional minus, which rules out empty text, "-" and "+5".
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return false;
    }
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: the first refuses 2147483648 as out of range, the second refuses
    // "12x", though `value` already holds 12 by then. Callers must not use `value` after false.
    return failure == std::errc() && end == text.data() + text.size();
}

}  // namespace dld::server
