/*
 * Checks and cleans player texts byte by byte, so that the separators used in replies stay out of
 * ids and names. IsValidPlayerId rejects a bad id outright, whereas SanitizeName repairs a name
 * and shortens it. Both rely on bytes of multi-byte UTF-8 characters being 0x80 or above, so they
 * never look like a separator.
 */
#include "server/http/PlayerText.h"

namespace dld::server {
namespace {

bool IsSeparatorOrControl(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '|' || c == ';' || c == ':' || c == '/';
}

// Length of the UTF-8 sequence starting at `lead`; 0 when `lead` cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    // 0xc0, 0xc1 and bytes above 0xf4 never occur in UTF-8, and 0x80 to 0xbf only continue a
    // sequence; all of them end at 0.
    if (lead < 0x80) {
        return 1;
    }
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
        // The length test comes before the continuation bytes are read, so a sequence cut off by
        // the end of the text is never read past it.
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
            // A byte that cannot start a sequence still counts as one, so the loop always
            // advances.
            length = 1;
        }
        // Tested before appending, so no character is split: with 127 bytes stored, a two-byte
        // character would make 129 and ends the name.
        if (stored.size() + length > MAX_NAME_BYTES) {
            break;
        }
        if (length == 1 && IsSeparatorOrControl(static_cast<unsigned char>(name[i]))) {
            stored += REPLACEMENT;
        } else {
            stored.append(name.substr(i, length));
        }
        i += length;
    }
    return stored;
}

bool PlayerText::IsValidPlayerId(std::string_view id) {
    if (id.empty() || id.size() > MAX_ID_BYTES || !IsValidUtf8(id)) {
        return false;
    }
    for (char c : id) {
        if (IsSeparatorOrControl(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace dld::server
