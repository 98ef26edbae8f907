/*
 * Starts the game as a separate process through apptest and checks what shows outside it: the exit
 * code, the text it prints and the files in its data folder. The Launch fixture makes a fresh
 * folder for each test, hands it to the game as --data-dir where the test needs one, and deletes
 * it afterwards. RunGame returns the exit code and output of a run, while GameProcess lets a test
 * read the log during play. Environment variables are changed in the test process before the
 * start, because the game inherits them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.h"
#include "engine/AtomicFile.h"

namespace {

std::string Contents(const std::filesystem::path& file) {
    // No value from the read becomes empty text, so Holds is false for it and a loop may ask again
    // until the log is there.
    return engine::ReadWholeFile(file).value_or("");
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Takes a variable out of the environment the game inherits, and puts it back afterwards.
class WithoutVariable {
  public:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    explicit WithoutVariable(const char* name) : name(name) {
        // The value is copied before unsetenv, which may invalidate what getenv returned. An empty
        // optional means the variable was not set, which differs from set to "".
        if (const char* value = std::getenv(name)) saved = value;
        ::unsetenv(name);
    }
    ~WithoutVariable() {
        // A variable that was not set before stays unset.
        if (saved) ::setenv(name, saved->c_str(), 1);
    }

  private:
    const char* name;
    std::optional<std::string> saved;
};

class Launch : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = apptest::FreshFolder("launch");
};

}  // namespace

TEST_F(Launch, VersionNamesTheGame) {
    apptest::ProcessResult run = apptest::RunGame({"--version"}, 30.0);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.output.starts_with("dusk-lantern-dash ")) << run.output;
}

TEST_F(Launch, FlagsWithBadNumbersSayWhatIsWrong) {
    // Each case pairs the arguments with the text the output must hold. "2s" shows that a number
    // with letters after it is refused whole, and "-1" is read as a number but fails the range,
    // hence its different message.
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } cases[] = {
        {{"--headless", "--seconds", "abc"}, "--seconds: 'abc' is not a number"},
        {{"--headless", "--seconds", "2s"}, "--seconds: '2s' is not a number"},
        {{"--headless", "--seconds", "nan"}, "--seconds: 'nan' is not a number"},
        {{"--headless", "--seconds", "-1"}, "--seconds: -1 is below 0"},
        {{"--width", "5.5"}, "--width: '5.5' is not a whole number"},
        {{"--height", "tall"}, "--height: 'tall' is not a whole number"},
        {{"--headless", "--autoplay", "--seconds", "1", "--seed", "x"},
         "--seed: 'x' is not a whole number"},
    };
    for (const auto& [arguments, says] : cases) {
        std::vector<std::string> withFolder = arguments;
        withFolder.insert(withFolder.end(), {"--data-dir", folder.string()});
        apptest::ProcessResult run = apptest::RunGame(withFolder, 30.0);
        EXPECT_NE(run.exitCode, 0) << says;
        EXPECT_TRUE(Holds(run.output, says)) << run.output;
    }
}

// Playing on in a temporary folder would sign in as a new player and lose this one's save.
TEST_F(Launch, AnUnusableDataFolderIsAnErrorWithItsReasonAndNothingElseIsUsed) {
    // A plain file stands where a parent folder is needed, so a-file/data cannot be created by
    // anyone, whatever their permissions, and the system's reason is "Not a directory".
    std::ofstream(folder / "a-file") << "x";
    const std::filesystem::path temporary = folder / "tmp";
    std::filesystem::create_directories(temporary);
    const char* savedTmp = std::getenv("TMPDIR");
    // The text is copied because the setenv below may invalidate the pointer; after that savedTmp
    // only tells whether there was a value.
    const std::string restore = savedTmp ? savedTmp : "";
    ::setenv("TMPDIR", temporary.c_str(), 1);
    const std::string wanted = (folder / "a-file" / "data").string();
    apptest::ProcessResult run =
        apptest::RunGame({"--headless", "--seconds", "1", "--data-dir", wanted}, 30.0);
    if (savedTmp) {
        ::setenv("TMPDIR", restore.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(
        Holds(run.output, "the data folder '" + wanted + "' cannot be used: Not a directory"))
        << run.output;
    // TMPDIR pointed here during the run, so a fallback folder made in the system's temporary
    // place would show up.
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "no folder to fall back on";
}

TEST_F(Launch, WithoutADisplayTheWindowedGameSaysSoAndEnds) {
    WithoutVariable display("DISPLAY");
    WithoutVariable wayland("WAYLAND_DISPLAY");
    // SDL would take a driver named here, such as one that needs no display, and the window could
    // then open after all.
    WithoutVariable driver("SDL_VIDEODRIVER");
    apptest::ProcessResult run =
        apptest::RunGame({"--seconds", "2", "--data-dir", folder.string()}, 30.0);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output,
              "The game cannot open its window (no display: neither DISPLAY nor WAYLAND_DISPLAY "
              "is set); try --headless\n");
}

// The log lines go to game.log in the data folder; the terminal stays quiet unless asked.
TEST_F(Launch, LogLinesGoToTheLogFileAndToTheTerminalOnlyWhenVerbose) {
    // Four seconds outlast the splash's three, so the log reaches LoginScene.
    const std::vector<std::string> play{"--headless", "--seconds", "4", "--data-dir",
                                        folder.string()};
    apptest::ProcessResult quiet = apptest::RunGame(play, 60.0);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    // Read now, because the second launch writes a new game.log in the same folder.
    const std::string first = Contents(folder / "game.log");
    EXPECT_TRUE(Holds(first, "scene: SplashScene\n")) << first;
    EXPECT_TRUE(Holds(first, "scene: LoginScene\n")) << first;

    std::vector<std::string> verbose = play;
    verbose.push_back("--verbose");
    apptest::ProcessResult told = apptest::RunGame(verbose, 60.0);
    ASSERT_EQ(told.exitCode, 0) << told.output;
    EXPECT_TRUE(Holds(told.output, "scene: LoginScene\n")) << told.output;
    // Equality, not just a shared line, shows that both places get the same text and that nothing
    // of the first launch is left in game.log.
    EXPECT_EQ(Contents(folder / "game.log"), told.output);
    EXPECT_EQ(Contents(folder / "game.previous.log"), first) << "the last launch's log is kept";
}

TEST_F(Launch, AnUnknownSceneIsToldToThePlayer) {
    apptest::ProcessResult run = apptest::RunGame(
        {"--headless", "--seconds", "1", "--scene", "Nowhere", "--data-dir", folder.string()},
        30.0);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output, "No scene 'Nowhere' (--list-scenes names them)\n");
}

// Without --seconds a headless game plays on at the real clock's pace: the splash, which lasts
// 3 s of game time, is still up 1.5 s after it opened (a loop as fast as it goes is past it at
// once).
TEST_F(Launch, HeadlessWithoutAnEndKeepsToTheClock) {
    apptest::GameProcess game({"--headless", "--data-dir", folder.string()});
    // The limit ends the wait if the splash is never logged; the ASSERT_TRUE below then reports
    // it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Holds(Contents(folder / "game.log"), "scene: SplashScene") &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Taken before Finish, so nothing logged while the game ends can count.
    const std::string log = Contents(folder / "game.log");
    game.Finish(0.0);
    ASSERT_TRUE(Holds(log, "scene: SplashScene")) << log;
    EXPECT_FALSE(Holds(log, "scene: LoginScene")) << log;
}
