#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Makes a new owner secret for a player record: 256 bits from the operating system's random
/// source as 64 hex digits; nothing when the source fails.
std::optional<std::string> MakeOwnerSecret();

/// Keeps the secrets that prove this device owns a player's record: the platform's keychain where
/// one exists. Secrets never reach the log.
class SecretStore {
  public:
    virtual ~SecretStore() = default;
    /// The secret kept for `account`, if any.
    virtual std::optional<std::string> Get(std::string_view account) const = 0;
    /// Keeps `secret` for `account`, replacing an older one; false when it could not be kept.
    virtual bool Put(std::string_view account, std::string_view secret) = 0;
};

/// The desktop's store: one file in the data folder that only the user may read or write.
class FileSecretStore : public SecretStore {
  public:
    /// Uses the file "player-secrets" in `folder`.
    explicit FileSecretStore(const std::filesystem::path& folder);
    std::optional<std::string> Get(std::string_view account) const override;
    bool Put(std::string_view account, std::string_view secret) override;
    /// The file the secrets live in.
    const std::filesystem::path& file() const { return path; }

  private:
    void Load();
    std::filesystem::path path;
    std::map<std::string, std::string, std::less<>> secrets;
};

/// A store in memory, for tests.
class MemorySecretStore : public SecretStore {
  public:
    std::optional<std::string> Get(std::string_view account) const override;
    bool Put(std::string_view account, std::string_view secret) override;

  private:
    std::map<std::string, std::string, std::less<>> secrets;
};

}  // namespace platform
