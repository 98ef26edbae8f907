/*
 * Turns the command line, the JSON settings file and the environment into a ServerSettings, using
 * a CLI::App built for the one call. Each option is bound to a field of the caller's struct and
 * names its environment variable and, where one applies, a validator, so parsing checks the text
 * and then writes the field directly. A field that no source names keeps the value it had when its
 * option was added. The result tells the caller whether to run or to print a message and exit.
 */
#include "server/settings/ServerSettings.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <sstream>

#include "server/http/ClientAddress.h"
#include "server/settings/JsonConfig.h"
#include "server/week/WeekCalendar.h"

namespace dld::server {
namespace {

// Gives the same empty text for an unset variable as for one set to nothing, so callers need a
// single test. The null check matters because a std::string must not be built from a null pointer.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A number setting: text that is not a whole number says so, rather than that it is out of range.
template <typename T>
CLI::Validator WholeNumberIn(T least, T most) {
    // The bounds are captured by value because the option keeps the validator and runs it during
    // parsing, after this function has returned.
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            T value{};
            // The text is converted here only to test it; CLI11 converts it again when it fills
            // the field. For a port, "80a" stops here with "'80a' is not a whole number".
            if (!CLI::detail::lexical_cast(text, value))
                return "'" + text + "' is not a whole number";
            // Both bounds are allowed. With 0 and 65535, the text "65535" passes and "70000" gives
            // "70000 is not between 0 and 65535".
            if (value < least || value > most) {
                return text + " is not between " + std::to_string(least) + " and " +
                       std::to_string(most);
            }
            // To CLI11 an empty text from a validator means the value is accepted; other text is
            // the error shown to the user.
            return {};
        },
        "[" + std::to_string(least) + " - " + std::to_string(most) + "]");
}

}  // namespace

// Takes the first of the two variables that is not empty: XDG_DATA_HOME=/srv/data gives
// /srv/data/dusk-server, even when HOME is set too.
std::string DefaultDataDir() {
    if (auto xdg = Environment("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg + "/dusk-server";
    }
    if (auto home = Environment("HOME"); !home.empty()) {
        return home + "/.local/share/dusk-server";
    }
    // With neither variable set the folder is relative, so it depends on the directory the server
    // is started from.
    return "dusk-server-data";
}

// The order matters: the config formatter and the default data folder are set before the options
// are added, and parsing comes last. When the outcome has `run` false, `settings` may be partly
// filled and should not be used.
SettingsOutcome ParseServerSettings(int argc, const char* const* argv, ServerSettings& settings) {
    CLI::App app{
        "dusk-server: the web API server of Dusk Lantern Dash (player records, weekly leaderboard, "
        "server time) under /apis/."};
    // Replaces CLI11's own settings file format, so the file named by --config is read by
    // JsonConfig.
    app.config_formatter(std::make_shared<JsonConfig>());
    // A misspelt setting in the file must stop the start rather than be ignored.
    app.allow_config_extras(CLI::config_extras_mode::error);
    app.get_formatter()->column_width(34);
    // The two literals are joined at compile time, so DLD_VERSION must be a string literal macro.
    app.set_version_flag("--version", "dusk-server " DLD_VERSION);
    // Must come before --data-dir is added, since capture_default_str copies the field's current
    // value into the help text. Whatever the caller had put in dataDir is overwritten.
    settings.dataDir = DefaultDataDir();

    // Read by hand because the variable decides two things below: the default path of the file,
    // and whether the file is required.
    auto configFromEnvironment = Environment("DLD_SERVER_CONFIG");
    // The last argument makes the file mandatory when the variable names one, so a wrong path
    // there is an error instead of a silent start on defaults.
    app.set_config("--config", configFromEnvironment,
                   "JSON settings file: an object of setting names (flags without --) to values "
                   "(Env:DLD_SERVER_CONFIG)",
                   !configFromEnvironment.empty());

    app.add_option("--listen", settings.listen, "Address to listen on")
        ->envname("DLD_SERVER_LISTEN")
        ->capture_default_str();
    // The bounds are int literals because WholeNumberIn deduces its type from them and that type
    // should match the field; the size settings below spell out std::size_t for the same reason.
    app.add_option("--port", settings.port,
                   "TCP port; 0 picks a free one (the chosen port is printed)")
        ->envname("DLD_SERVER_PORT")
        ->check(WholeNumberIn(0, 65535))
        ->capture_default_str();
    // Has no captured default: the field stays empty unless it is set, and OpenStore takes an
    // empty text as the SQLite file in the data folder.
    app.add_option("--db", settings.db,
                   "Database: a postgresql:// URL, or a SQLite file path; default: "
                   "dusk-server.sqlite3 in the "
                   "data folder")
        ->envname("DLD_SERVER_DB");
    app.add_option("--data-dir", settings.dataDir,
                   "Data folder (holds the default SQLite database)")
        ->envname("DLD_SERVER_DATA_DIR")
        ->capture_default_str();
    auto* cert = app.add_option("--tls-cert", settings.tlsCert,
                                "PEM certificate file; serve HTTPS with --tls-key")
                     ->envname("DLD_SERVER_TLS_CERT")
                     ->check(CLI::ExistingFile);
    auto* key = app.add_option("--tls-key", settings.tlsKey, "PEM private key file of --tls-cert")
                    ->envname("DLD_SERVER_TLS_KEY")
                    ->check(CLI::ExistingFile);
    // The two options require each other, so a certificate without a key, or a key without a
    // certificate, ends in a parse error rather than a start without HTTPS.
    cert->needs(key);
    key->needs(cert);
    app.add_option(
           "--week-start", settings.weekStart,
           "Start of each leaderboard week in UTC, as a weekday and hh:mm[:ss], e.g. \"Sun 18:30\"")
        ->envname("DLD_SERVER_WEEK_START")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Only checks the text and leaves it as it is, so settings.weekStart keeps the
                // wording given and has to be parsed again where the week is worked out.
                return WeekCalendar::Parse(text) ? std::string()
                                                 : "not a weekday and hh:mm such as \"Mon 00:00\"";
            },
            "WEEKDAY HH:MM"))
        ->capture_default_str();
    app.add_option("--leaderboard-size", settings.leaderboardSize, "Entries in each weekly list")
        ->envname("DLD_SERVER_LEADERBOARD_SIZE")
        ->check(WholeNumberIn(1, 10000))
        ->capture_default_str();
    // The range runs from 1024 bytes to 16 << 20 = 16,777,216 bytes (16 MiB).
    app.add_option("--body-limit", settings.bodyLimit,
                   "Largest request body in bytes, chunked or not; larger ones get 413")
        ->envname("DLD_SERVER_BODY_LIMIT")
        ->check(WholeNumberIn(std::size_t{1024}, std::size_t{16} << 20))
        ->capture_default_str();
    // The range runs from 1 KiB to 1 << 20 = 1,048,576 bytes (1 MiB).
    app.add_option("--header-limit", settings.headerLimit,
                   "Largest request head (request line and header fields) in bytes; larger ones "
                   "get 431")
        ->envname("DLD_SERVER_HEADER_LIMIT")
        ->check(WholeNumberIn(std::size_t{1024}, std::size_t{1} << 20))
        ->capture_default_str();
    app.add_option("--header-fields", settings.headerFields,
                   "Most header fields in one request; more get 431")
        ->envname("DLD_SERVER_HEADER_FIELDS")
        ->check(WholeNumberIn(std::size_t{8}, std::size_t{10000}))
        ->capture_default_str();
    app.add_option("--threads", settings.threads,
                   "I/O threads, each with an event loop of its own: each reads and writes any "
                   "number of connections (event-driven), so a few are plenty")
        ->envname("DLD_SERVER_THREADS")
        ->check(WholeNumberIn(1, 256))
        ->capture_default_str();
    app.add_option("--db-threads", settings.dbThreads,
                   "Threads that run what waits for the database (every PostgreSQL operation; "
                   "SQLite reads): the most such requests in the database at once")
        ->envname("DLD_SERVER_DB_THREADS")
        ->check(WholeNumberIn(1, 4096))
        ->capture_default_str();
    app.add_option("--max-connections", settings.maxConnections,
                   "Most client connections open at once; one more gets 503 and is closed")
        ->envname("DLD_SERVER_MAX_CONNECTIONS")
        ->check(WholeNumberIn(1, 1'000'000))
        ->capture_default_str();
    app.add_option("--head-timeout-ms", settings.headTimeoutMs,
                   "Time a request's head may take from its first byte (and a TLS handshake); a "
                   "slower client is disconnected")
        ->envname("DLD_SERVER_HEAD_TIMEOUT_MS")
        ->check(WholeNumberIn(100, 600'000))
        ->capture_default_str();
    app.add_option("--body-timeout-ms", settings.bodyTimeoutMs,
                   "Time a request's body may take after its head (and a reply to be written)")
        ->envname("DLD_SERVER_BODY_TIMEOUT_MS")
        ->check(WholeNumberIn(100, 600'000))
        ->capture_default_str();
    // The upper bound of 3,600,000 ms is one hour; the head and body timeouts stop at 600,000 ms,
    // ten minutes.
    app.add_option("--idle-timeout-ms", settings.idleTimeoutMs,
                   "Time a kept-alive connection may wait for its next request")
        ->envname("DLD_SERVER_IDLE_TIMEOUT_MS")
        ->check(WholeNumberIn(100, 3'600'000))
        ->capture_default_str();
    // The delimiter splits the text before the check runs, so "a,b" becomes two entries that are
    // tested one by one, and a single bad entry fails the whole start.
    app.add_option("--trusted-proxies", settings.trustedProxies,
                   "Addresses of load balancers whose X-Forwarded-For names the client "
                   "(comma-separated)")
        ->envname("DLD_SERVER_TRUSTED_PROXIES")
        ->delimiter(',')
        ->check(CLI::Validator(
            [](std::string& text) {
                return ClientAddress::IsAddress(text) ? std::string() : "not an IP address";
            },
            "ADDRESS"));
    app.add_option("--create-limit", settings.createLimit,
                   "New players one client address may create per minute (429 past it); 0 turns "
                   "the limit off")
        ->envname("DLD_SERVER_CREATE_LIMIT")
        ->check(WholeNumberIn(0, 1'000'000))
        ->capture_default_str();
    app.add_flag("--require-owner-secret", settings.requireOwnerSecret,
                 "Refuse to create a player without an owner secret (Authorization: Bearer)")
        ->envname("DLD_SERVER_REQUIRE_OWNER_SECRET");
    app.add_flag("--init-db", settings.initDb,
                 "Create a new SQLite database even where the marker of an earlier one is left "
                 "(its database file has gone)")
        ->envname("DLD_SERVER_INIT_DB");
    app.add_option("--db-pool", settings.dbPool, "PostgreSQL connections")
        ->envname("DLD_SERVER_DB_POOL")
        ->check(WholeNumberIn(1, 1000))
        ->capture_default_str();
    app.add_option("--db-timeout-ms", settings.dbTimeoutMs,
                   "Longest PostgreSQL connect, statement, or wait for a pooled connection; a "
                   "request the database does not answer in time gets 503")
        ->envname("DLD_SERVER_DB_TIMEOUT_MS")
        ->check(WholeNumberIn(100, 600'000))
        ->capture_default_str();
    // The upper bound is 3600 * 1000 = 3,600,000 ms, one hour.
    app.add_option(
           "--leaderboard-cache-ms", settings.leaderboardCacheMs,
           "Longest time a weekly list is served from memory; this server's own score changes show "
           "at "
           "once, other servers' on the same database within this time; 0 turns the cache off")
        ->envname("DLD_SERVER_LEADERBOARD_CACHE_MS")
        ->check(WholeNumberIn(0, 3600 * 1000))
        ->capture_default_str();
    // Has no range check: the field is a signed 64-bit number, and a negative value sets the
    // server's time back.
    app.add_option(
           "--clock-offset", settings.clockOffset,
           "Seconds added to the machine's clock, for test deployments that need another week")
        ->envname("DLD_SERVER_CLOCK_OFFSET")
        ->capture_default_str();

    // The folder must exist when the settings are parsed; a missing one is reported as a parse
    // error.
    app.add_option("--web-root", settings.webRoot,
                   "Folder of the game's browser build, served beside /apis/ on the same address "
                   "(read into memory at start)")
        ->envname("DLD_SERVER_WEB_ROOT")
        ->check(CLI::ExistingDirectory);

    // CLI11 also throws for --help and --version, so this path serves normal exits as well as
    // mistakes.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        std::ostringstream out;
        std::ostringstream err;
        // Collects what CLI11 would print in the two streams and returns its exit code, which is 0
        // for help and version and not 0 for an error. Printing is left to the caller.
        int code = app.exit(failure, out, err);
        return {false, code, out.str() + err.str()};
    }
    return {true, 0, {}};
}

}  // namespace dld::server
