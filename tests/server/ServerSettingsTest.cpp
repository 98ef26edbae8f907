/*
 * Tests how ParseServerSettings turns flags, a JSON settings file and environment variables into a
 * ServerSettings, and what it reports when it refuses to run. The tests go through the fixture's
 * Parse, which builds an argument vector and leaves the result in `settings`. Variables and files
 * that a test creates are recorded in the fixture and removed in TearDown, since the environment
 * is shared by all tests in the process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "server/settings/ServerSettings.h"

namespace dld::server {
namespace {

class ServerSettingsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // A name that was set twice is also listed twice, which does no harm because unsetting an
        // absent variable succeeds.
        for (const auto& name : setVariables) {
            unsetenv(name.c_str());
        }
        for (const auto& path : configPaths) {
            // The error_code overload keeps a failed removal from throwing out of TearDown.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }

    SettingsOutcome Parse(std::vector<std::string> args) {
        // The program name has to go in before the pointers are collected, because inserting moves
        // the strings and would leave earlier pointers dangling.
        args.insert(args.begin(), "dusk-server");
        std::vector<const char*> argv;
        for (const auto& arg : args) {
            argv.push_back(arg.c_str());
        }
        // Starts each call from the defaults, so a test can parse several times without values
        // from one call showing up in the next.
        settings = ServerSettings{};
        return ParseServerSettings(static_cast<int>(argv.size()), argv.data(), settings);
    }

    void SetEnvironment(const std::string& name, const std::string& value) {
        // The final 1 overwrites an existing value, which lets a test point the same variable at
        // something else halfway through.
        setenv(name.c_str(), value.c_str(), 1);
        setVariables.push_back(name);
    }

    std::string WriteConfig(const std::string& json) {
        // The process id separates test programs running in parallel, and the count of files so
        // far separates calls within one test: the first name ends in "-0.json", the second in
        // "-1.json".
        auto path = std::filesystem::temp_directory_path() /
                    ("dld-server-config-" + std::to_string(::getpid()) + "-" +
                     std::to_string(configPaths.size()) + ".json");
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the path is returned.
        std::ofstream(path) << json;
        configPaths.push_back(path);
        return path.string();
    }

    ServerSettings settings;
    std::vector<std::string> setVariables;
    std::vector<std::filesystem::path> configPaths;
};

TEST_F(ServerSettingsTest, HelpListsEverySettingWithItsEnvironmentVariable) {
    auto outcome = Parse({"--help"});
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 0);
    for (const char* name : {"listen", "port", "db", "data-dir", "tls-cert", "tls-key",
                             "week-start", "leaderboard-size", "body-limit", "threads", "db-pool",
                             "leaderboard-cache-ms", "clock-offset", "web-root", "config"}) {
        EXPECT_NE(outcome.message.find(std::string("--") + name), std::string::npos) << name;
        // Derives the variable from the flag: "tls-cert" becomes DLD_SERVER_TLS_CERT. The cast to
        // unsigned char is needed because toupper is undefined for negative values.
        std::string variable = "DLD_SERVER_";
        for (const char* c = name; *c; ++c) {
            variable +=
                *c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        }
        EXPECT_NE(outcome.message.find(variable), std::string::npos) << variable;
    }
}

TEST_F(ServerSettingsTest, VersionNamesTheServerAndStartsNothing) {
    auto outcome = Parse({"--version"});
    EXPECT_FALSE(outcome.run);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.message.starts_with("dusk-server ")) << outcome.message;
}

TEST_F(ServerSettingsTest, DefaultsServeLocallyWithMondayWeeks) {
    ASSERT_TRUE(Parse({}).run);
    EXPECT_EQ(settings.listen, "127.0.0.1");
    EXPECT_EQ(settings.port, 8080);
    EXPECT_EQ(settings.db, "");
    EXPECT_EQ(settings.weekStart, "Mon 00:00");
    EXPECT_EQ(settings.leaderboardSize, 100);
    EXPECT_EQ(settings.bodyLimit, 65536u);
    // The default directory is not pinned to a value, only required to be present.
    EXPECT_FALSE(settings.dataDir.empty());
}

TEST_F(ServerSettingsTest, FlagsWinOverTheFileWhichWinsOverTheEnvironment) {
    // Each setting is given by a different mix of sources. The port comes from all three and the
    // flag's 7003 wins, the week start comes from the environment and the file and the file wins,
    // and the leaderboard size comes only from the environment, so 7 stays.
    SetEnvironment("DLD_SERVER_PORT", "7001");
    SetEnvironment("DLD_SERVER_LEADERBOARD_SIZE", "7");
    SetEnvironment("DLD_SERVER_WEEK_START", "Tue 01:00");
    auto config =
        WriteConfig(R"({"port": 7002, "week-start": "Sun 18:30", "db": "postgresql://h/db"})");
    ASSERT_TRUE(Parse({"--config", config, "--port", "7003"}).run);
    EXPECT_EQ(settings.port, 7003);
    EXPECT_EQ(settings.weekStart, "Sun 18:30");
    EXPECT_EQ(settings.db, "postgresql://h/db");
    EXPECT_EQ(settings.leaderboardSize, 7);
}

TEST_F(ServerSettingsTest, TheSettingsFileCanBeNamedByTheEnvironment) {
    SetEnvironment("DLD_SERVER_CONFIG", WriteConfig(R"({"threads": 9, "clock-offset": -3600})"));
    ASSERT_TRUE(Parse({}).run);
    EXPECT_EQ(settings.threads, 9);
    EXPECT_EQ(settings.clockOffset, -3600);

    // Replaces the variable set above, so the second Parse sees only the missing path.
    SetEnvironment("DLD_SERVER_CONFIG", "/nonexistent/settings.json");
    EXPECT_FALSE(Parse({}).run) << "a named but missing settings file is an error";
}

// Text that isn't a whole number and a number outside the limits must give different messages.
// "2.5" belongs to the first kind, so it is not cut down to 2, while 70000 reads as a number and
// then fails the range check.
TEST_F(ServerSettingsTest, ANumberSettingSaysWhetherItIsNoNumberOrOutOfRange) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<Case> cases{
        {{"--port", "abc"}, "'abc' is not a whole number"},
        {{"--threads", "2.5"}, "'2.5' is not a whole number"},
        {{"--port", "70000"}, "70000 is not between 0 and 65535"},
        {{"--threads", "0"}, "0 is not between 1 and 256"},
    };
    for (const auto& [args, message] : cases) {
        auto outcome = Parse(args);
        EXPECT_FALSE(outcome.run) << testing::PrintToString(args);
        EXPECT_NE(outcome.message.find(message), std::string::npos)
            << testing::PrintToString(args) << " said: " << outcome.message;
    }
}

TEST_F(ServerSettingsTest, BadSettingsStopTheStartWithAMessage) {
    // A file that really exists, so the cases using it can't fail merely because the path is
    // missing. With --tls-cert or --tls-key it stands alone without its partner, and with
    // --web-root it is a regular file instead of a directory.
    auto existing = WriteConfig("{}");
    std::vector<std::vector<std::string>> cases{
        {"--week-start", "Mon 25:00"},
        {"--week-start", "Someday 00:00"},
        {"--leaderboard-size", "0"},
        {"--port", "70000"},
        {"--body-limit", "12"},
        {"--tls-cert", existing},
        {"--tls-key", existing},
        {"--tls-cert", "/nonexistent.pem", "--tls-key", existing},
        {"--unknown-flag"},
        {"--config", WriteConfig(R"({"no-such-setting": 1})")},
        {"--config", WriteConfig("not json")},
        {"--config", WriteConfig(R"({"port": {"nested": 1}})")},
        {"--web-root", "/nonexistent-web-root"},
        {"--web-root", existing},
    };
    for (const auto& args : cases) {
        auto outcome = Parse(args);
        EXPECT_FALSE(outcome.run) << testing::PrintToString(args);
        // Unlike --help and --version, which also don't run but exit with 0, a bad setting has to
        // give a nonzero exit code.
        EXPECT_NE(outcome.exitCode, 0) << testing::PrintToString(args);
        EXPECT_FALSE(outcome.message.empty()) << testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace dld::server
