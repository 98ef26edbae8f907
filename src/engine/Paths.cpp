/*
 * Chooses the data and cache folders and creates them. Both take the same route: an override or
 * the XDG folder goes to Ensure, which keeps it if Usable accepts it and otherwise logs a switch
 * to a temporary folder.
 */
#include "engine/Paths.h"

#include <unistd.h>

#include <cstdlib>
#include <fmt/format.h>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* GAME_FOLDER = "dusk-lantern-dash";

std::filesystem::path XdgFolder(const char* variable, const char* homeRelative) {
    // A variable that is set but empty counts as unset.
    if (const char* value = std::getenv(variable); value && *value) {
        return std::filesystem::path(value) / GAME_FOLDER;
    }
    const char* home = std::getenv("HOME");
    // The empty path is refused by Usable, so a missing HOME leads to the temporary folder.
    if (!home || !*home) return {};
    return std::filesystem::path(home) / homeRelative / GAME_FOLDER;
}

bool Usable(const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    // Creating a folder that already exists succeeds even when it is read-only, so permission is
    // tested separately; adding files needs both write and search rights.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path Ensure(const std::filesystem::path& wanted, const char* role, Log& log) {
    if (Usable(wanted)) return wanted;
    std::error_code error;
    auto fallback = std::filesystem::temp_directory_path(error) / GAME_FOLDER / role;
    // On failure temp_directory_path returns an empty path, which would leave `fallback` relative
    // to the working directory.
    if (error) fallback = std::filesystem::path("/tmp") / GAME_FOLDER / role;
    std::filesystem::create_directories(fallback, error);
    log.Write(fmt::format("The {} folder '{}' is not usable; using '{}' instead", role,
                          wanted.string(), fallback.string()));
    return fallback;
}

}  // namespace

Paths Paths::Resolve(const std::filesystem::path& dataOverride,
                     const std::filesystem::path& cacheOverride, Log& log) {
    Paths paths;
    paths.data = Ensure(dataOverride.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : dataOverride,
                        "data", log);
    paths.cache = Ensure(cacheOverride.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : cacheOverride,
                         "cache", log);
    return paths;
}

}  // namespace engine
