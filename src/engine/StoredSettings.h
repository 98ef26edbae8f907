#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

/// The per-device store of integers and strings by key. Every change is written at once,
/// atomically (a temporary file renamed over the old one), so a crash never tears the file.
class StoredSettings {
  public:
    /// Opens the store kept in `file`; a missing file is empty, a torn or garbage one is read as
    /// empty, logged, and replaced on the next write.
    StoredSettings(std::filesystem::path file, Log& log);

    /// The integer under `key`, or `fallback` when there is none.
    int GetInt(std::string_view key, int fallback = 0) const;
    /// The string under `key`, or `fallback` when there is none.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    /// True when something is stored under `key`.
    bool HasKey(std::string_view key) const { return values.count(key) > 0; }
    /// Stores an integer.
    void SetInt(std::string_view key, int value);
    /// Stores a string.
    void SetString(std::string_view key, std::string_view value);
    /// Removes a key.
    void DeleteKey(std::string_view key);
    /// The file the store lives in.
    const std::filesystem::path& file() const { return path; }

  private:
    using Value = std::variant<int, std::string>;
    void Load();
    void Write() const;

    std::filesystem::path path;
    Log& log;
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace engine
