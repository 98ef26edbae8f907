/*
 * Fills ServerSettings from the command line, environment variables and an optional JSON file.
 * Every option is bound to a field of the caller's settings, so a successful parse leaves the
 * values there, and fields that were not given keep their defaults. The outcome tells the caller
 * whether to run or to print a message and exit.
 */
#include "server/settings/ServerSettings.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <sstream>

#include "server/settings/JsonConfig.h"
#include "server/week/WeekCalendar.h"

namespace dld::server {
namespace {

// An unset variable and an empty one look the same to callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string DefaultDataDir() {
    // XDG_DATA_HOME wins over HOME; with neither set, the folder is relative to the working
    // directory.
    if (auto xdg = Environment("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg + "/dusk-server";
    }
    if (auto home = Environment("HOME"); !home.empty()) {
        return home + "/.local/share/dusk-server";
    }
    return "dusk-server-data";
}

SettingsOutcome ParseServerSettings(int argc, const char* const* argv, ServerSettings& settings) {
    CLI::App app{
        "dusk-server: the web API server of Dusk Lantern Dash (player records, weekly leaderboard, "
        "server time) under /apis/."};
    app.config_formatter(std::make_shared<JsonConfig>());
    // A misspelt setting in the file must stop the start rather than be ignored.
    app.allow_config_extras(CLI::config_extras_mode::error);
    app.get_formatter()->column_width(34);
    // Set before --data-dir is added, because capture_default_str copies the field's value at that
    // moment into the help text.
    settings.dataDir = DefaultDataDir();

    auto configFromEnvironment = Environment("DLD_SERVER_CONFIG");
    // The last argument makes the file required only when the environment names one, so a server
    // without a settings file still starts.
    app.set_config("--config", configFromEnvironment,
                   "JSON settings file: an object of setting names (flags without --) to values "
                   "(Env:DLD_SERVER_CONFIG)",
                   !configFromEnvironment.empty());

    app.add_option("--listen", settings.listen, "Address to listen on")
        ->envname("DLD_SERVER_LISTEN")
        ->capture_default_str();
    // Port 0 is within the range because ApiServer::Start then binds any free port.
    app.add_option("--port", settings.port,
                   "TCP port; 0 picks a free one (the chosen port is printed)")
        ->envname("DLD_SERVER_PORT")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // No default is captured here, since it depends on the data folder; the help text describes it
    // in words.
    app.add_option("--db", settings.db,
                   "Database: a postgresql:// URL, or a SQLite file path; default: "
                   "dusk-server.sqlite3 in the "
                   "data folder")
        ->envname("DLD_SERVER_DB");
    app.add_option("--data-dir", settings.dataDir,
                   "Data folder (holds the default SQLite database)")
        ->envname("DLD_SERVER_DATA_DIR")
        ->capture_default_str();
    // The path must name an existing file at parse time; whether it holds a usable certificate is
    // only found out in ApiServer::Start.
    auto* cert = app.add_option("--tls-cert", settings.tlsCert,
                                "PEM certificate file; serve HTTPS with --tls-key")
                     ->envname("DLD_SERVER_TLS_CERT")
                     ->check(CLI::ExistingFile);
    auto* key = app.add_option("--tls-key", settings.tlsKey, "PEM private key file of --tls-cert")
                    ->envname("DLD_SERVER_TLS_KEY")
                    ->check(CLI::ExistingFile);
    // Each flag requires the other, so giving just one is a parse error. ApiServer::IsSecure looks
    // at the certificate alone and counts on the key being there too.
    cert->needs(key);
    key->needs(cert);
    app.add_option(
           "--week-start", settings.weekStart,
           "Start of each leaderboard week in UTC, as a weekday and hh:mm[:ss], e.g. \"Sun 18:30\"")
        ->envname("DLD_SERVER_WEEK_START")
        ->check(CLI::Validator(
            [](std::string& text) {
                // A validator accepts by returning an empty string; other text is the error shown.
                // Running the real parser here means that RunServer can parse the same text again
                // without handling a failure.
                return WeekCalendar::Parse(text) ? std::string()
                                                 : "not a weekday and hh:mm such as \"Mon 00:00\"";
            },
            "WEEKDAY HH:MM"))
        ->capture_default_str();
    app.add_option("--leaderboard-size", settings.leaderboardSize, "Entries in each weekly list")
        ->envname("DLD_SERVER_LEADERBOARD_SIZE")
        ->check(CLI::Range(1, 10000))
        ->capture_default_str();
    // The upper bound is 16 << 20 = 16777216 bytes, or 16 MiB.
    app.add_option("--body-limit", settings.bodyLimit,
                   "Largest request body in bytes; larger ones get 413 (the HTTP library also caps "
                   "form bodies at 8 KiB)")
        ->envname("DLD_SERVER_BODY_LIMIT")
        ->check(CLI::Range(std::size_t{1024}, std::size_t{16} << 20))
        ->capture_default_str();
    app.add_option(
           "--threads", settings.threads,
           "HTTP worker threads; each open (kept-alive) connection holds one, so allow one per "
           "concurrent client connection")
        ->envname("DLD_SERVER_THREADS")
        ->check(CLI::Range(2, 4096))
        ->capture_default_str();
    app.add_option("--db-pool", settings.dbPool, "PostgreSQL connections")
        ->envname("DLD_SERVER_DB_POOL")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    // The upper bound is 3600 * 1000 ms, one hour. At 0, LeaderboardCache::Keep refuses every
    // reply, so each list request reads the database.
    app.add_option(
           "--leaderboard-cache-ms", settings.leaderboardCacheMs,
           "Longest time a weekly list is served from memory; this server's own score changes show "
           "at "
           "once, other servers' on the same database within this time; 0 turns the cache off")
        ->envname("DLD_SERVER_LEADERBOARD_CACHE_MS")
        ->check(CLI::Range(0, 3600 * 1000))
        ->capture_default_str();
    // One week ahead is 7 * 86400 = 604800.
    app.add_option(
           "--clock-offset", settings.clockOffset,
           "Seconds added to the machine's clock, for test deployments that need another week")
        ->envname("DLD_SERVER_CLOCK_OFFSET")
        ->capture_default_str();

    try {
        // A request for help also arrives as a ParseError, so this catch handles both help and
        // real mistakes.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        std::ostringstream out;
        std::ostringstream err;
        // exit writes help to the first stream with code 0 and errors to the second with another
        // code. Capturing both leaves the printing to main, which picks the stream by that code.
        int code = app.exit(failure, out, err);
        return {false, code, out.str() + err.str()};
    }
    return {true, 0, {}};
}

}  // namespace dld::server
