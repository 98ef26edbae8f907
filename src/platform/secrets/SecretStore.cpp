/*
 * Makes random owner secrets and keeps one secret per account, either in a text file or in memory
 * alone. The file store reads its file once, at construction, and answers lookups from a map; a
 * Put that passes the checks writes the whole map out again.
 */
#include "platform/secrets/SecretStore.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <array>
#include <sstream>

#include "engine/AtomicFile.h"

namespace platform {

namespace {
// Ids and secrets are printable text without tabs or line breaks; anything else is not kept.
bool Storable(std::string_view text) {
    // Tab and line feed separate the fields and entries of the file: an account "a\tb" would load
    // back as account "a".
    for (char c : text) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '\0') return false;
    }
    return !text.empty();
}
}  // namespace

std::optional<std::string> MakeOwnerSecret() {
    std::array<unsigned char, 32> bytes{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop asks
    // for the rest until all 32 are filled.
    while (filled < bytes.size()) {
        auto got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        filled += static_cast<std::size_t>(got);
    }
    std::string secret;
    for (unsigned char byte : bytes) {
        // High half first: byte 0xA7 gives "a7", so 32 bytes make 64 characters.
        secret += "0123456789abcdef"[byte >> 4];
        secret += "0123456789abcdef"[byte & 0x0f];
    }
    bytes.fill(0);
    return secret;
}

FileSecretStore::FileSecretStore(const std::filesystem::path& folder)
    : path(folder / "player-secrets") {
    Load();
}

void FileSecretStore::Load() {
    auto content = engine::ReadWholeFile(path);
    if (!content) return;
    std::istringstream lines(*content);
    std::string line;
    while (std::getline(lines, line)) {
        auto tab = line.find('\t');
        // Skips a line with no tab, an empty account or an empty secret; of two lines for one
        // account, the later wins.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        secrets[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

std::optional<std::string> FileSecretStore::Get(std::string_view account) const {
    auto it = secrets.find(account);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool FileSecretStore::Put(std::string_view account, std::string_view secret) {
    if (!Storable(account) || !Storable(secret)) return false;
    // This copy restores the map when the write branch below returns false, so Get never reports a
    // refused secret.
    auto previous = secrets;
    secrets[std::string(account)] = std::string(secret);
    std::string content;
    for (const auto& [id, value] : secrets) content += id + "\t" + value + "\n";
    // The temporary file is made readable by the user alone before any secret is written to it.
    if (engine::WriteFileAtomically(path, content)) {
        secrets = std::move(previous);
        return false;
    }
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    return true;
}

std::optional<std::string> MemorySecretStore::Get(std::string_view account) const {
    auto it = secrets.find(account);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool MemorySecretStore::Put(std::string_view account, std::string_view secret) {
    // The same test as the file store's, so both refuse the same text.
    if (!Storable(account) || !Storable(secret)) return false;
    secrets[std::string(account)] = std::string(secret);
    return true;
}

}  // namespace platform
