/*
 * Checks and cleans text in one pass per call, moving a whole UTF-8 sequence at a time.
 * SequenceLength gives the step from the lead byte, and IsReplaced decides whether that sequence
 * may stay. Names and ids share this rule with opposite results: a name has the sequence swapped
 * for a placeholder, an id is refused outright. SanitizeName does not check the encoding itself,
 * so it counts on well-formed input.
 */
#include "server/http/PlayerText.h"

namespace dld::server {
namespace {

// The parameter is unsigned because a signed char of 0x80 or more would be negative and pass for a
// control below 0x20.
bool IsSeparatorOrControl(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '|' || c == ';' || c == ':' || c == '/';
}

// The C1 controls (U+0080 to U+009F) and the bidirectional embeddings, overrides and isolates
// (U+202A to U+202E, U+2066 to U+2069), which could make a list show another name than the one
// stored.
bool IsHiddenControl(std::string_view sequence) {
    auto byte = [&sequence](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    if (sequence.size() == 2) {
        // U+0085 is C2 85 and is caught; U+00A9 is C2 A9 and stays.
        return byte(0) == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f;
    }
    if (sequence.size() == 3 && byte(0) == 0xe2) {
        return (byte(1) == 0x80 && byte(2) >= 0xaa && byte(2) <= 0xae) ||
               (byte(1) == 0x81 && byte(2) >= 0xa6 && byte(2) <= 0xa9);
    }
    return false;
}

bool IsReplaced(std::string_view sequence) {
    return sequence.size() == 1 ? IsSeparatorOrControl(static_cast<unsigned char>(sequence[0]))
                                : IsHiddenControl(sequence);
}

// Length of the UTF-8 sequence starting at `lead`; 0 when `lead` cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    return 0;
}

}  // namespace

bool PlayerText::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        auto length = SequenceLength(lead);
        // The length is checked before the loop below reads the continuation bytes, so a sequence
        // cut off by the end is refused unread.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        if (length > 1) {
            auto second = static_cast<unsigned char>(text[i + 1]);
            // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
            if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second > 0x9f) ||
                (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string PlayerText::SanitizeName(std::string_view name) {
    std::string stored;
    for (std::size_t i = 0; i < name.size();) {
        auto length = SequenceLength(static_cast<unsigned char>(name[i]));
        if (length == 0) {
            length = 1;
        }
        // The original length counts even when one placeholder byte replaces it: with 127 bytes
        // stored, any two-byte character ends the name there.
        if (stored.size() + length > MAX_NAME_BYTES) {
            break;
        }
        auto sequence = name.substr(i, length);
        if (IsReplaced(sequence)) {
            stored += REPLACEMENT;
        } else {
            stored.append(sequence);
        }
        i += length;
    }
    return stored;
}

bool PlayerText::IsValidPlayerId(std::string_view id) {
    if (id.empty() || id.size() > MAX_ID_BYTES || !IsValidUtf8(id)) {
        return false;
    }
    // Refusing keeps ids distinct: replacement would turn both "a|b" and "a:b" into "a_b".
    for (std::size_t i = 0; i < id.size();) {
        auto length = SequenceLength(static_cast<unsigned char>(id[i]));
        if (length == 0 || IsReplaced(id.substr(i, length))) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace dld::server
