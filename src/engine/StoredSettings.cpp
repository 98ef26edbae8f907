/*
 * Keeps settings in a map and mirrors them in a text file. The constructor loads the file once;
 * after that, reads are answered from the map, and each change updates the map and then rewrites
 * the whole file. Loading is all or nothing: one malformed line discards the entries read before
 * it. Keys and strings are escaped when written and unescaped when read, because tabs and line
 * breaks separate the fields and entries.
 */
#include "engine/StoredSettings.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The file is a header line, one "i|s TAB key TAB value" line per entry, and a closing line;
// a file without the closing line was torn and is not trusted.
constexpr std::string_view HEADER = "dusk-settings 1";
constexpr std::string_view FOOTER = "end";

// Backslashes are escaped as well, so that a backslash followed by a t in the text comes back as
// those two characters and not as a tab.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Reverses Escape, and returns nullopt for what Escape never produces: a backslash at the very end
// or before an unknown letter.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Empty fields are kept, so a string entry with an empty value still splits into three parts.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        auto tab = line.find('\t', start);
        // For the last field tab is npos, and substr cuts the oversized count down to the end of
        // the line.
        parts.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

}  // namespace

StoredSettings::StoredSettings(std::filesystem::path file, Log& log)
    : path(std::move(file)), log(log) {
    Load();
}

// Parses into a local map and takes it over only once the closing line is reached. Each break on a
// bad line leaves complete false, so they all end in the same log message with values untouched.
void StoredSettings::Load() {
    auto content = ReadWholeFile(path);
    // Without content the store stays empty and nothing is logged.
    if (!content) return;

    std::map<std::string, Value, std::less<>> loaded;
    std::istringstream lines(*content);
    std::string line;
    bool headerSeen = false;
    bool complete = false;
    while (std::getline(lines, line)) {
        if (!headerSeen) {
            headerSeen = line == HEADER;
            if (!headerSeen) break;
            continue;
        }
        if (line == FOOTER) {
            complete = true;
            break;
        }
        auto parts = SplitTabs(line);
        // A tab inside a key or string is escaped, so a proper entry has exactly three fields.
        auto key = parts.size() == 3 ? Unescape(parts[1]) : std::nullopt;
        if (!key) break;
        if (parts[0] == "i") {
            int value = 0;
            auto [end, error] =
                std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), value);
            // from_chars stops at the first character that doesn't fit, so the end test rejects
            // 12x; a number too large for int is reported through error.
            if (error != std::errc() || end != parts[2].data() + parts[2].size()) break;
            loaded[*key] = value;
        } else if (parts[0] == "s") {
            auto value = Unescape(parts[2]);
            if (!value) break;
            loaded[*key] = std::move(*value);
        } else {
            break;
        }
    }
    if (!complete) {
        log.Write(
            fmt::format("Stored settings '{}' are unreadable; starting with none", path.string()));
        return;
    }
    values = std::move(loaded);
}

// Entries are written in key order. A failed write is only logged: the change stays in memory, and
// the next write includes it again.
void StoredSettings::Write() const {
    std::string content = std::string(HEADER) + "\n";
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            content += fmt::format("i\t{}\t{}\n", Escape(key), *number);
        } else {
            content +=
                fmt::format("s\t{}\t{}\n", Escape(key), Escape(std::get<std::string>(value)));
        }
    }
    content += std::string(FOOTER) + "\n";
    if (auto failure = WriteFileAtomically(path, content)) {
        log.Write(fmt::format("Stored settings couldn't be written to '{}': {}", path.string(),
                              *failure));
    }
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    // A string stored under this key also gives the fallback; nothing is converted between the two
    // types.
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(fallback);
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    // Replaces whatever the key held, even a string, so a key has one type at a time.
    values.insert_or_assign(std::string(key), value);
    Write();
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
    Write();
}

void StoredSettings::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    // Deleting an unknown key leaves the file alone.
    if (it == values.end()) return;
    values.erase(it);
    Write();
}

}  // namespace engine
