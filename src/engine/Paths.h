#pragma once

#include <filesystem>

namespace engine {

class Log;

/// The persistent data folder and the temporary cache folder of the game.
class Paths {
public:
    /// Resolves the folders: the overrides when given, else the XDG folders ("dusk-lantern-dash"
    /// under $XDG_DATA_HOME / $XDG_CACHE_HOME, or ~/.local/share and ~/.cache). A folder that cannot
    /// be made or written falls back to one under the system's temporary folder, with a log line.
    static Paths Resolve(const std::filesystem::path& dataOverride,
                         const std::filesystem::path& cacheOverride, Log& log);

    /// Where saves and settings live.
    const std::filesystem::path& dataFolder() const { return data; }
    /// Where throw-away files live.
    const std::filesystem::path& cacheFolder() const { return cache; }

private:
    std::filesystem::path data;
    std::filesystem::path cache;
};

}  // namespace engine
