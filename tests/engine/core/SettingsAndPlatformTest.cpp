/*
 * Checks the engine services around the game loop: stored settings, folder choice, random numbers,
 * opening addresses, scripted input and shader globals. A restart is played by building a second
 * SceneHarness on the data folder of the first, so whatever the second one reads must have come
 * from disk. The folder tests change environment variables of the whole process and therefore put
 * them back or unset them before they end. Files they need are made next to the harness's own data
 * folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/SceneHarness.h"

using engine::SceneHarness;

TEST(StoredSettings, IntegersAndStringsSurviveARestart) {
    SceneHarness first;
    first.engine().settings().SetInt("LifeSaves", 3);
    // The tab, line break and backslash matter because the settings file itself separates fields
    // with tabs and entries with line breaks; unescaped, this value would break its own entry
    // apart.
    first.engine().settings().SetString("lastDate", "2026-12-23\t07:00\nx\\y");
    // The first harness is still alive here, so the values must reach the disk when they are set,
    // not when the engine shuts down.
    SceneHarness second({.dataFolder = first.dataFolder()});
    EXPECT_EQ(second.engine().settings().GetInt("LifeSaves"), 3);
    EXPECT_EQ(second.engine().settings().GetString("lastDate"), "2026-12-23\t07:00\nx\\y");
    EXPECT_EQ(second.engine().settings().GetInt("AdWatches", -1), -1);
    EXPECT_FALSE(second.engine().settings().HasKey("isFirstTime"));
    second.engine().settings().DeleteKey("LifeSaves");
    // Deleting must be written through at once as well, or this third start would still find the
    // key.
    SceneHarness third({.dataFolder = first.dataFolder()});
    EXPECT_FALSE(third.engine().settings().HasKey("LifeSaves"));
    EXPECT_FALSE(std::filesystem::exists(first.dataFolder() / "settings.dat.tmp"));
}

TEST(StoredSettings, TornOrGarbageFileReadsAsEmptyIsLoggedAndReplaced) {
    SceneHarness first;
    first.engine().settings().SetInt("AdWatches", 2);
    first.engine().settings().SetInt("LifeSaves", 1);
    auto file = first.dataFolder() / "settings.dat";
    std::string whole = *engine::ReadWholeFile(file);
    // Three kinds of damage: a file that lost its last five bytes, bytes that are no settings
    // file, and a well-formed layout with a word where an integer belongs. The second string needs
    // its explicit length of 10, since it begins with a zero byte and would otherwise end up
    // empty.
    for (const std::string& damaged :
         {whole.substr(0, whole.size() - 5), std::string("\x00\xff garbage", 10),
          std::string("dusk-settings 1\ni\tAdWatches\tseven\nend\n")}) {
        // A false result means the write succeeded; without that the reader below would see the
        // previous file and prove nothing.
        ASSERT_FALSE(engine::WriteFileAtomically(file, damaged));
        SceneHarness reader({.dataFolder = first.dataFolder()});
        // One bad spot voids the whole file: entries are not salvaged one by one.
        EXPECT_FALSE(reader.engine().settings().HasKey("AdWatches"));
        EXPECT_TRUE(reader.Logged("unreadable"));
        // The next write replaces the damaged file with a readable one, which is why the following
        // start finds 4 and logs nothing.
        reader.engine().settings().SetInt("AdWatches", 4);
        SceneHarness after({.dataFolder = first.dataFolder()});
        EXPECT_EQ(after.engine().settings().GetInt("AdWatches"), 4);
        EXPECT_FALSE(after.Logged("unreadable"));
    }
}

TEST(Paths, XdgFoldersAndOverrides) {
    SceneHarness h;
    auto root = h.dataFolder().parent_path();
    ::setenv("XDG_DATA_HOME", (root / "xdg-data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "xdg-cache").c_str(), 1);
    engine::Log log;
    // Empty arguments mean no override, so the XDG variables decide and the game's own folder name
    // is added below them. An explicit folder, as in the second call, is used exactly as given.
    auto paths = engine::Paths::Resolve({}, {}, log);
    EXPECT_EQ(paths.dataFolder(), root / "xdg-data" / "dusk-lantern-dash");
    EXPECT_EQ(paths.cacheFolder(), root / "xdg-cache" / "dusk-lantern-dash");
    EXPECT_TRUE(std::filesystem::is_directory(paths.dataFolder()));

    auto overridden = engine::Paths::Resolve(root / "mine", root / "mycache", log);
    EXPECT_EQ(overridden.dataFolder(), root / "mine");
    EXPECT_EQ(overridden.cacheFolder(), root / "mycache");
    EXPECT_TRUE(log.Lines().empty());
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
}

// A data folder the game cannot use is an error that names it and says why: playing on in some
// other folder would sign in as a new player.
TEST(Paths, AnUnusableDataFolderIsAnErrorWithItsReason) {
    SceneHarness h;
    auto root = h.dataFolder().parent_path();
    // The temporary stream closes at the end of this statement, so a plain file named "blocked" is
    // on disk before any folder is resolved.
    std::ofstream(root / "blocked") << "x";
    struct Case {
        std::filesystem::path folder;
        std::string reason;
    };
    // The plain file stands once in the middle of the wanted path and once at its end; both must
    // give the same reason.
    const Case cases[] = {
        {root / "blocked" / "data", "Not a directory"},
        {root / "blocked", "Not a directory"},
    };
    for (const auto& [folder, reason] : cases) {
        engine::Log log;
        try {
            engine::Paths::Resolve(folder, root / "cache", log);
            // Reached only if Resolve did not throw. The failure is not fatal, so the next case
            // still runs.
            ADD_FAILURE() << folder << " was accepted";
        } catch (const engine::UnusableFolder& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("'" + folder.string() + "'"), std::string::npos) << what;
            EXPECT_NE(what.find(reason), std::string::npos) << what;
        }
    }

    const char* home = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // variable is removed.
    const std::string savedHome = home ? home : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    engine::Log log;
    // With no override, no XDG_DATA_HOME and no HOME there is nothing to derive a data folder
    // from.
    EXPECT_THROW(engine::Paths::Resolve({}, root / "cache", log), engine::UnusableFolder);
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(Paths, AnUnusableCacheFolderGivesWayToOneInTheDataFolder) {
    SceneHarness h;
    auto root = h.dataFolder().parent_path();
    std::ofstream(root / "blocked") << "x";
    engine::Log log;
    // Unlike the data folder, a bad cache folder does not throw: the reason is logged and "cache"
    // inside the data folder is created instead.
    auto paths = engine::Paths::Resolve(root / "data", root / "blocked" / "cache", log);
    EXPECT_EQ(paths.cacheFolder(), root / "data" / "cache");
    EXPECT_TRUE(std::filesystem::is_directory(paths.cacheFolder()));
    EXPECT_TRUE(log.Contains("is not usable (Not a directory)"));
}

TEST(Random, SeededRangesExclusiveForIntegersInclusiveForFloats) {
    engine::Random a, b;
    a.InitState(42);
    b.InitState(42);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        int draw = a.Range(0, 3);
        EXPECT_EQ(draw, b.Range(0, 3));
        ASSERT_GE(draw, 0);
        ASSERT_LT(draw, 3);
        float f = a.Range(-1.0f, 1.0f);
        // Drawn only to keep b level with a; skipping it would make the integer comparison of the
        // next round fail.
        b.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        // Range(0, 3) can give 0, 1 or 2, so 2 is the highest draw. Both ends must turn up within
        // the 2000 rounds.
        sawTop |= draw == 2;
        sawBottom |= draw == 0;
    }
    EXPECT_TRUE(sawTop && sawBottom);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
}

TEST(Application, OpensAddressesWithoutAShellAndQuits) {
    SceneHarness h;
    std::vector<std::string> opened;
    // The replacement opener records what it is handed, so no browser starts. The address must
    // arrive as one unchanged string, including the semicolon that a shell would read as the end
    // of a command.
    h.engine().application().SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    h.engine().application().OpenURL("https://example.org/privacy; rm -rf ~");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy; rm -rf ~"}));
    EXPECT_FALSE(h.engine().application().quitRequested());
    // Quit only raises a flag that can be read afterwards; the call returns and the test goes on.
    h.engine().application().Quit();
    EXPECT_TRUE(h.engine().application().quitRequested());
}

TEST(Input, ScriptedKeysAndTouchesLastOneFrame) {
    SceneHarness h;
    h.input().PressKey(engine::Key::RightArrow);
    // Scripted input queues up, one event per frame. Frame 1 has the key, frame 2 the touch
    // beginning, frames 3 and 4 the two moves that end at (400, 100), frame 5 the release, and
    // frame 6 no touch.
    h.input().Swipe({100, 100}, {400, 100}, 2);
    h.Step();
    EXPECT_TRUE(h.engine().input().GetKeyDown(engine::Key::RightArrow));
    EXPECT_EQ(h.engine().input().touchCount(), 0);
    h.Step();
    EXPECT_FALSE(h.engine().input().GetKeyDown(engine::Key::RightArrow));
    ASSERT_EQ(h.engine().input().touchCount(), 1);
    EXPECT_EQ(h.engine().input().GetTouch(0).phase, engine::TouchPhase::Began);
    h.Step(2);
    EXPECT_EQ(h.engine().input().GetTouch(0).position, glm::vec2(400, 100));
    h.Step();
    EXPECT_EQ(h.engine().input().GetTouch(0).phase, engine::TouchPhase::Ended);
    h.Step();
    EXPECT_EQ(h.engine().input().touchCount(), 0);
}

TEST(ShaderGlobals, ByName) {
    SceneHarness h;
    h.engine().shaderGlobals().SetGlobalFloat("_Curvature", 0.002f);
    EXPECT_EQ(h.engine().shaderGlobals().GetGlobalFloat("_Curvature"), 0.002f);
    // A global that was never set reads as 0.
    EXPECT_EQ(h.engine().shaderGlobals().GetGlobalFloat("_Distance"), 0.0f);
}
