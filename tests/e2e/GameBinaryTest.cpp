/*
 * Starts the real game program as a separate process against a local server and judges it by its
 * exit code and its output. Both launches of a test use the same data folder, which is what makes
 * the second one a returning player.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameProcess.h"
#include "support/LocalServer.h"

namespace {

// The game program itself, headless at the real clock's pace, against a real dusk-server: 6 s
// leave 3 s after the splash for the sign-in, plenty even on a busy machine.
class GameBinary : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << "dusk-server did not start"; }
    // The variable is set for the whole test process, so it is removed here, or later tests and
    // the programs they start would inherit it.
    void TearDown() override {
        ::unsetenv("DLD_API_URL");
        std::filesystem::remove_all(device);
    }

    // The extra arguments come after the common ones, and the folder is the fixture's, so it
    // survives between launches.
    apptest::ProcessResult Launch(std::vector<std::string> extra) {
        std::vector<std::string> arguments{"--headless", "--real-time", "--verbose",    "--seconds",
                                           "6",          "--data-dir",  device.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return apptest::RunGame(arguments, 60.0);
    }

    testsupport::LocalServer server{DUSK_SERVER};
    std::filesystem::path device = apptest::FreshFolder("e2e-device");
};

}  // namespace

TEST_F(GameBinary, ReachesTheMenuOnItsSecondLaunchThroughTheFlagOrTheEnvironment) {
    apptest::ProcessResult first = Launch({"--api-url", server.baseUrl()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("web API: " + server.baseUrl()), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("This is the player's first time logging in"), std::string::npos)
        << first.output;
    EXPECT_EQ(first.output.find("scene: MainMenuScene"), std::string::npos)
        << "the first launch waits for a tap";

    ::setenv("DLD_API_URL", server.baseUrl().c_str(), 1);
    // No address is passed this time, so the game can learn it only from the environment it
    // inherits.
    apptest::ProcessResult second = Launch({});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("New Player"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("scene: MainMenuScene"), std::string::npos) << second.output;
}
