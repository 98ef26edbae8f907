#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dld::server {

/// Every setting of dusk-server. Each comes from a flag, a JSON settings file (--config) or an
/// environment variable DLD_SERVER_<NAME>; a flag wins over the file, the file over the
/// environment.
struct ServerSettings {
    std::string listen = "127.0.0.1";
    int port = 8080;
    std::string db;
    std::string dataDir;
    std::string tlsCert;
    std::string tlsKey;
    std::string weekStart = "Mon 00:00";
    int leaderboardSize = 100;
    std::size_t bodyLimit = 64 * 1024;
    std::size_t headerLimit = 8 * 1024;
    std::size_t headerFields = 64;
    int threads = 2;
    int dbThreads = 64;
    int maxConnections = 10000;
    int headTimeoutMs = 10'000;
    int bodyTimeoutMs = 10'000;
    int idleTimeoutMs = 30'000;
    std::vector<std::string> trustedProxies;
    int createLimit = 60;
    bool requireOwnerSecret = false;
    bool initDb = false;
    int dbPool = 16;
    int dbTimeoutMs = 5000;
    int leaderboardCacheMs = 1000;
    long long clockOffset = 0;
    std::string webRoot;
};

/// What reading the command line decided: run the server, or exit with `exitCode` after printing
/// `message`.
struct SettingsOutcome {
    bool run = false;
    int exitCode = 0;
    std::string message;
};

/// Reads the settings from the command line, the settings file and the environment into `settings`.
SettingsOutcome ParseServerSettings(int argc, const char* const* argv, ServerSettings& settings);

/// Returns the default data folder: $XDG_DATA_HOME/dusk-server, else ~/.local/share/dusk-server.
std::string DefaultDataDir();

}  // namespace dld::server
