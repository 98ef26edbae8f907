/*
 * Runs the game binary as a separate process and judges it by its exit code, its output and the
 * PNG files it writes. Most tests go through ShootInto, which adds the screenshot flags, waits for
 * the run to end and loads the picture; Shoot builds the file name and timing for it. The pictures
 * are then tested for size, for blankness and for how far they differ from one another. The
 * fixture skips its tests without a display and gives each a fresh folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"
#include "app/Picture.h"

namespace {

using apptest::Picture;
using apptest::RunGame;

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The names the game prints for a listing flag, one a line.
std::vector<std::string> Listed(const std::string& flag) {
    // The exit code and the time-out are not looked at here: a failed listing shows up as a short
    // or empty list, which the caller has to check.
    apptest::ProcessResult listed = RunGame({flag}, 30.0);
    std::vector<std::string> names;
    std::stringstream lines(listed.output);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the names go to standard output; log lines, captured with them, have spaces.
        if (!line.empty() && line.find(' ') == std::string::npos) names.push_back(line);
    }
    return names;
}

// Takes a picture with the screenshot flags plus `what` ("--scene NAME …" or "--moment NAME"),
// into `file`.
Picture ShootInto(const std::filesystem::path& folder, const std::filesystem::path& file,
                  const std::vector<std::string>& what) {
    std::vector<std::string> arguments{"--data-dir", (folder / "data").string(), "--screenshot",
                                       file.string()};
    // The caller's flags go last, after the data folder and the output file that every picture
    // shares.
    arguments.insert(arguments.end(), what.begin(), what.end());
    apptest::ProcessResult run = RunGame(arguments);
    // These checks record a failure without leaving the function, so a picture is still returned;
    // it is empty when the file could not be read.
    EXPECT_FALSE(run.timedOut) << file;
    EXPECT_EQ(run.exitCode, 0) << file << ":\n" << run.output;
    return Picture::Load(file);
}

Picture Shoot(const std::filesystem::path& folder, const std::string& scene, double seconds,
              const std::vector<std::string>& extra = {}) {
    std::vector<std::string> what{"--scene", scene, "--seconds", std::to_string(seconds)};
    what.insert(what.end(), extra.begin(), extra.end());
    // The name holds the scene and the time but not the extra flags, so 0.2 s of GameplayScene
    // gives GameplayScene-0.200000.png. Two shots that differ only in their flags write the same
    // file; each is loaded into memory before the next run starts.
    return ShootInto(folder, folder / (scene + "-" + std::to_string(seconds) + ".png"), what);
}

// Where the pictures of every scene and moment are kept, when $DLD_KEEP_SCREENSHOTS names a
// folder (docs/screenshots is made so); else nowhere.
std::filesystem::path KeptPictures() {
    const char* folder = std::getenv("DLD_KEEP_SCREENSHOTS");
    // An unset and an empty variable both give an empty path, which the tests take as the sign to
    // copy nothing.
    if (!folder || !*folder) return {};
    std::filesystem::create_directories(folder);
    return folder;
}

class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display: run under xvfb-run (scripts/test does)";
        folder = apptest::FreshFolder("shots");
    }
    void TearDown() override {
        // This also runs after a skipped SetUp, when the folder is still empty. After a failure
        // the folder stays, so that the pictures can be looked at.
        if (!folder.empty() && !HasFailure()) std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// Every scene after 1.5 s, and the run at each of its moments: each shows something, and no two
// look alike.
TEST_F(ScreenshotTest, EverySceneAndEveryMomentOfARunDrawAPictureOfTheirOwn) {
    std::vector<std::string> scenes = Listed("--list-scenes");
    // Stops the test early when the listing failed, since the loop over an empty list would pass
    // without checking a picture.
    ASSERT_GE(scenes.size(), 10u) << "the game lists too few scenes";
    std::vector<std::string> moments = Listed("--list-moments");
    const std::set<std::string> expectedMoments{
        "lane-change", "jump", "roll", "bridge", "flight", "items", "pause", "game-over", "hit"};
    // Compared as sets, so the order of the listing does not matter. A moment added to the game
    // must be added to the expected names too.
    EXPECT_EQ(std::set<std::string>(moments.begin(), moments.end()), expectedMoments);
    const std::filesystem::path kept = KeptPictures();

    std::map<std::string, Picture> pictures;
    // An ASSERT inside this lambda leaves only the lambda, so one picture of the wrong size does
    // not keep the later scenes and moments from being checked. Such a picture is neither compared
    // nor kept.
    auto check = [&](const std::string& name, const std::filesystem::path& file, Picture picture) {
        SCOPED_TRACE(name);
        ASSERT_EQ(picture.width, 540);
        ASSERT_EQ(picture.height, 960);
        EXPECT_FALSE(picture.Blank())
            << "colours " << picture.DistinctColours() << ", spread " << picture.BrightnessSpread();
        // Each new picture is held against all those accepted before it, so every pair is compared
        // once: the third against the first and second, and so on.
        for (const auto& [other, earlier] : pictures) {
            EXPECT_GT(picture.MeanDifference(earlier), 2.0) << "looks the same as " << other;
        }
        if (!kept.empty())
            std::filesystem::copy_file(file, kept / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        // The picture is moved away here, so this has to stay the last step that uses it.
        pictures.emplace(name, std::move(picture));
    };
    for (const std::string& scene : scenes) {
        const std::filesystem::path file = folder / (scene + ".png");
        check(scene, file, ShootInto(folder, file, {"--scene", scene, "--seconds", "1.5"}));
    }
    for (const std::string& moment : moments) {
        const std::string name = "GameplayScene-" + moment;
        const std::filesystem::path file = folder / (name + ".png");
        check(name, file, ShootInto(folder, file, {"--moment", moment}));
    }
}

// The menus in the shapes a window takes: tall, large, wide and short. Each draws the whole
// layout (nothing left blank); the pictures are kept beside the others, named after their size.
TEST_F(ScreenshotTest, MenusFitTallWideAndShortWindows) {
    const std::filesystem::path kept = KeptPictures();
    // The first is the size the game draws when no width and height are given; the second has the
    // same shape at twice the pixels.
    const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}, {540, 700}};
    for (const char* scene :
         {"MainMenuScene-items", "SettingsScene", "RunnerSelectScene", "GameSummaryScene"}) {
        for (const auto& [width, height] : sizes) {
            const std::string name =
                std::string(scene) + "-" + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            const std::filesystem::path file = folder / (name + ".png");
            Picture picture =
                ShootInto(folder, file,
                          {"--scene", scene, "--seconds", "1.5", "--width", std::to_string(width),
                           "--height", std::to_string(height)});
            ASSERT_EQ(picture.width, width);
            ASSERT_EQ(picture.height, height);
            EXPECT_FALSE(picture.Blank());
            // The 540x960 shot is checked like the others but not copied, because the test of
            // every scene keeps its pictures at that size.
            if (!kept.empty() && !(width == 540 && height == 960))
                std::filesystem::copy_file(file, kept / (name + ".png"),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
}

TEST_F(ScreenshotTest, AMomentWaitsForItsLeadInAndUnknownMomentsAreRefused) {
    // Both runs stage the same moment and differ only in the seconds before it, so a lead-in that
    // was ignored would give two matching pictures.
    Picture early = ShootInto(folder, folder / "early.png", {"--moment", "jump", "--seconds", "2"});
    Picture late = ShootInto(folder, folder / "late.png", {"--moment", "jump", "--seconds", "6"});
    EXPECT_FALSE(early.Blank());
    EXPECT_GT(early.MeanDifference(late), 2.0) << "the lead-in moves the jump along the track";

    apptest::ProcessResult unknown =
        RunGame({"--data-dir", (folder / "data").string(), "--screenshot",
                 (folder / "none.png").string(), "--moment", "somersault"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("No moment 'somersault'"), std::string::npos) << unknown.output;
    // A refused moment must leave no picture behind, besides failing with a message that names it.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

TEST_F(ScreenshotTest, TheRunMovesOnBetweenTwoMoments) {
    Picture start = Shoot(folder, "GameplayScene", 0.2);
    Picture later = Shoot(folder, "GameplayScene", 4.0);
    EXPECT_FALSE(start.Blank());
    EXPECT_FALSE(later.Blank());
    EXPECT_GT(start.MeanDifference(later), 2.0);
}

TEST_F(ScreenshotTest, OpenGlEsDrawsWhatDesktopOpenGlDraws) {
    for (const char* scene : {"ArtGalleryNorth", "ArtGalleryWidgets"}) {
        SCOPED_TRACE(scene);
        Picture desktop = Shoot(folder, scene, 1.0);
        // Same scene, same time and same size: only the flag differs, so a mean difference of 1 or
        // more per channel comes from the drawing itself.
        Picture es = Shoot(folder, scene, 1.0, {"--gles"});
        EXPECT_LT(desktop.MeanDifference(es), 1.0);
    }
}

TEST_F(ScreenshotTest, PicturesFollowTheAskedSizeAndLayTheUiOutOnIt) {
    std::vector<std::string> size{"--width", "1080", "--height", "1920"};
    Picture large = Shoot(folder, "ArtGalleryWidgets", 1.0, size);
    Picture small = Shoot(folder, "ArtGalleryWidgets", 1.0);
    ASSERT_EQ(large.width, 1080);
    ASSERT_EQ(large.height, 1920);
    // The same layout at twice the pixels: shrink the large one and compare.
    Picture halved;
    halved.width = 540;
    halved.height = 960;
    halved.rgba.resize(small.rgba.size());
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx)
                        sum += large.rgba[((2 * y + dy) * 1080 + 2 * x + dx) * 4 + c];
                }
                // Four channel values add up to at most 1020, so after the division by 4 the mean
                // fits a byte again.
                halved.rgba[(y * 540 + x) * 4 + c] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    // The margin is wider than in the OpenGL ES comparison because averaged edges and text do not
    // match those drawn directly at the small size.
    EXPECT_LT(halved.MeanDifference(small), 6.0);
}

// A plain test outside the fixture: it opens no window, so it has to run even where there is no
// display.
TEST(GameBinary, RunsHeadlessWithoutWindowOrSoundAndRejectsBadFlags) {
    auto folder = apptest::FreshFolder("headless");
    apptest::ProcessResult headless =
        RunGame({"--headless", "--verbose", "--data-dir", folder.string(), "--scene",
                 "ArtGalleryNorth", "--seconds", "3"});
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("scene: ArtGalleryNorth"), std::string::npos) << headless.output;
    EXPECT_EQ(headless.output.find("Window open"), std::string::npos);

    apptest::ProcessResult unknown = RunGame(
        {"--headless", "--data-dir", folder.string(), "--scene", "NoSuchScene", "--seconds", "1"});
    EXPECT_NE(unknown.exitCode, 0);
    // Here the picture has a file but no scene or moment to show, and the run must fail rather
    // than choose one.
    apptest::ProcessResult lonely = RunGame({"--screenshot", (folder / "x.png").string()});
    EXPECT_NE(lonely.exitCode, 0) << "a screenshot needs a scene";
    std::filesystem::remove_all(folder);
}

}  // namespace
