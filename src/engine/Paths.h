#pragma once

#include <filesystem>
#include <stdexcept>

namespace engine {

class Log;

/// Raised when the data folder cannot be made or written: without it the game would lose its
/// save and settings and sign in as another player.
class UnusableFolder : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The persistent data folder and the temporary cache folder of the game.
class Paths {
  public:
    /// Resolves the folders: the overrides when given, else the XDG folders ("dusk-lantern-dash"
    /// under $XDG_DATA_HOME / $XDG_CACHE_HOME, or ~/.local/share and ~/.cache). Throws
    /// UnusableFolder, with the folder and the reason, when the data folder cannot be made or
    /// written; a cache folder that cannot be used gives way to "cache" inside the data folder,
    /// with a log line.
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
