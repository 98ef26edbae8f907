/*
 * Picks the data and cache folders, creates them if needed and proves them writable before handing
 * them out. An unusable data folder ends in an exception, while an unusable cache folder falls
 * back to a subfolder of the data folder, so the data folder has to be settled first.
 */
#include "engine/Paths.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* GAME_FOLDER = "dusk-lantern-dash";

// A variable set to an empty string counts as unset. With XDG_CACHE_HOME empty and HOME=/h, the
// result is /h/.cache/dusk-lantern-dash. An empty path means that no base was found, which the
// callers must handle.
std::filesystem::path XdgFolder(const char* variable, const char* homeRelative) {
    if (const char* value = std::getenv(variable); value && *value) {
        return std::filesystem::path(value) / GAME_FOLDER;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::filesystem::path(home) / homeRelative / GAME_FOLDER;
}

// Why the game cannot keep its files in `folder` (made when missing), or nothing when it can.
std::optional<std::string> Unusable(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here, which is why access still has to be tested.
    std::filesystem::create_directories(folder, error);
    if (error) return error.message();
    // Making files inside a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

std::filesystem::path DataFolder(const std::filesystem::path& wanted) {
    if (wanted.empty()) {
        throw UnusableFolder("the data folder is unknown: neither $XDG_DATA_HOME nor $HOME is set");
    }
    if (auto why = Unusable(wanted)) {
        throw UnusableFolder(
            fmt::format("the data folder '{}' cannot be used: {}", wanted.string(), *why));
    }
    return wanted;
}

std::filesystem::path CacheFolder(const std::filesystem::path& wanted,
                                  const std::filesystem::path& dataFolder, Log& log) {
    std::optional<std::string> why =
        wanted.empty() ? std::optional<std::string>("neither $XDG_CACHE_HOME nor $HOME is set")
                       : Unusable(wanted);
    if (!why) return wanted;
    const std::filesystem::path fallback = dataFolder / "cache";
    // The fallback gets the same test, since a plain file named "cache" could stand in its place.
    if (auto fallbackWhy = Unusable(fallback)) {
        throw UnusableFolder(fmt::format("the cache folder '{}' cannot be used: {}",
                                         fallback.string(), *fallbackWhy));
    }
    log.Write(fmt::format("The cache folder '{}' is not usable ({}); using '{}' instead",
                          wanted.string(), *why, fallback.string()));
    return fallback;
}

}  // namespace

// An override is used exactly as given, without the game's folder name appended.
Paths Paths::Resolve(const std::filesystem::path& dataOverride,
                     const std::filesystem::path& cacheOverride, Log& log) {
    Paths paths;
    paths.data = DataFolder(dataOverride.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share")
                                                 : dataOverride);
    paths.cache =
        CacheFolder(cacheOverride.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : cacheOverride,
                    paths.data, log);
    return paths;
}

}  // namespace engine
