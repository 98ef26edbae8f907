/*
 * Builds the column lists of the player record's SQL from RECORD_KEYS, so that every statement
 * made from them follows one order, and converts an ownership hash to and from its stored hex
 * text.
 */
#include "server/store/RecordColumns.h"

#include <fmt/format.h>

namespace dld::server {

std::string RecordColumnList() {
    std::string list;
    for (auto key : RECORD_KEYS) {
        list += list.empty() ? "" : ", ";
        list += key;
    }
    return list;
}

std::string RecordNumberColumnDefinitions() {
    std::string list;
    for (std::size_t i = 0; i < RECORD_NUMBER_COUNT; ++i) {
        // The comma also follows the last column, so the surrounding table definition must go on
        // with another entry.
        list += fmt::format("{}{} INTEGER NOT NULL,", i > 0 ? "\n    " : "", RecordNumberKey(i));
    }
    return list;
}

std::string RecordAssignmentList(std::string (*placeholder)(int)) {
    std::string list;
    // Starts at 1 to skip player_id. Parameters count from 1, so username (i = 1) gets parameter 2
    // and parameter 1 stays free for the id.
    for (std::size_t i = 1; i < RECORD_KEYS.size(); ++i) {
        list += list.empty() ? "" : ", ";
        list += fmt::format("{} = {}", RECORD_KEYS[i], placeholder(static_cast<int>(i) + 1));
    }
    return list;
}

std::string OwnerHashToText(const OwnerHash& owner) {
    if (!owner) {
        return {};
    }
    const auto& hash = *owner;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : hash) {
        // The high half goes first: byte 0xa7 becomes "a7".
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0f];
    }
    return text;
}

bool OwnerHashFromText(std::string_view text, OwnerHash& owner) {
    if (text.empty()) {
        owner.reset();
        return true;
    }
    // Filled apart from `owner`, which therefore stays unchanged when the text is refused.
    SecretHash hash{};
    if (text.size() != hash.size() * 2) {
        return false;
    }
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    for (std::size_t i = 0; i < hash.size(); ++i) {
        int high = nibble(text[2 * i]);
        int low = nibble(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // For "a7" the halves are 10 and 7, and 10 << 4 | 7 is 167 (0xa7).
        hash[i] = static_cast<unsigned char>(high << 4 | low);
    }
    owner = hash;
    return true;
}

}  // namespace dld::server
