/*
 * Checks how the desktop game service makes, keeps and recovers the local player stored in
 * local-player.json. SignIn starts a new service on a folder each time, so whatever a second
 * sign-in knows must have come from that file. Tests write the file by hand to play an edited or
 * damaged identity, then look at the resulting player, the files set aside and the log. The last
 * one checks the player's picture before and after signing in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/SceneHarness.h"
#include "platform/gameservice/DesktopGameService.h"
#include "platform/gameservice/InitialsBadge.h"

namespace {

// A missing file and an empty one both read as "", so a test that must tell them apart has to
// check that the file exists first.
std::string Contents(const std::filesystem::path& file) {
    return engine::ReadWholeFile(file).value_or("");
}

// The files named "local-player.json.unreadable-..." in `folder`.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("local-player.json.unreadable-"))
            kept.push_back(entry.path());
    }
    return kept;
}

struct SignedIn {
    std::string id;
    std::string name;
};

// The service is gone when this returns; the id and name live on as strings of their own. No
// callback is passed to Authenticate, and the result is read right after it.
SignedIn SignIn(const std::filesystem::path& folder) {
    platform::DesktopGameService service(folder);
    service.Authenticate(nullptr);
    return {service.localUserId(), service.localUserName()};
}

}  // namespace

TEST(DesktopGameService, MakesTheLocalPlayerOnceAndKeepsAnEditedName) {
    engine::SceneHarness harness;
    const SignedIn first = SignIn(harness.dataFolder());
    EXPECT_TRUE(first.id.starts_with("desktop-")) << first.id;
    // A made-up name ends in the last four characters of the id: an id ending in "00ab" gives
    // "Runner 00ab".
    EXPECT_EQ(first.name, "Runner " + first.id.substr(first.id.size() - 4));
    EXPECT_EQ(SignIn(harness.dataFolder()).id, first.id);

    // Keeps the id and changes only the name, as a player editing the file would. The temporary
    // stream closes at the end of the statement, before the next sign-in reads the file.
    std::ofstream(harness.dataFolder() / "local-player.json")
        << R"({"id": ")" << first.id << R"(", "name": "Ada"})";
    const SignedIn renamed = SignIn(harness.dataFolder());
    EXPECT_EQ(renamed.id, first.id);
    EXPECT_EQ(renamed.name, "Ada");
    EXPECT_TRUE(KeptAside(harness.dataFolder()).empty());
}

// A file that is not a readable identity may still be the only trace of who the player is: it
// is renamed aside, byte for byte, with a line the player sees, and a new player is made.
TEST(DesktopGameService, AnUnreadableIdentityIsKeptAsideNotOverwritten) {
    // The first two contents, one cut off inside a string and one empty, fail as JSON. The other
    // four parse, but hold no id that is a non-empty string: an array, a missing id, an empty one
    // and a number.
    const struct {
        std::string content;
        std::string reason;
    } cases[] = {
        {"{\"id\": \"desktop-12", "it is not JSON"},
        {"", "it is not JSON"},
        {"[\"desktop-123\"]", "it holds no player id"},
        {"{\"name\": \"Ada\"}", "it holds no player id"},
        {"{\"id\": \"\"}", "it holds no player id"},
        {"{\"id\": 42}", "it holds no player id"},
    };
    for (const auto& [content, reason] : cases) {
        // A new harness for each case, so exactly one file set aside and one log line belong to
        // it.
        engine::SceneHarness harness;
        const auto folder = harness.dataFolder();
        std::ofstream(folder / "local-player.json") << content;

        const SignedIn player = SignIn(folder);
        EXPECT_TRUE(player.id.starts_with("desktop-")) << content;
        const std::vector<std::filesystem::path> kept = KeptAside(folder);
        ASSERT_EQ(kept.size(), 1u) << content;
        EXPECT_EQ(Contents(kept.front()), content);
        EXPECT_NE(Contents(folder / "local-player.json").find(player.id), std::string::npos);
        EXPECT_TRUE(harness.Logged("could not be read (" + reason + "); it is kept as '" +
                                   kept.front().filename().string() + "'"))
            << content;
        // Signing in again must find the replacement file readable; otherwise each start would
        // make yet another player.
        EXPECT_EQ(SignIn(folder).id, player.id) << "the new player is the one kept";
    }
}

TEST(DesktopGameService, EachUnreadableFileIsKeptUnderANameOfItsOwn) {
    engine::SceneHarness harness;
    // Each sign-in moves the bad file away and writes a good one, which the next round overwrites
    // with bad text. The rounds follow each other at once, so a name built from a coarse clock
    // alone would collide and lose a file.
    for (const char* content : {"first", "second", "third"}) {
        std::ofstream(harness.dataFolder() / "local-player.json") << content;
        SignIn(harness.dataFolder());
    }
    std::vector<std::string> contents;
    for (const auto& file : KeptAside(harness.dataFolder())) contents.push_back(Contents(file));
    // A directory listing comes in no fixed order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(DesktopGameService, AnIdentityWithoutAUsableNameKeepsItsId) {
    engine::SceneHarness harness;
    std::ofstream(harness.dataFolder() / "local-player.json")
        << R"({"id": "desktop-0000000000000000000000ab", "name": 7})";
    // A number is no usable name, so the made-up one takes its place. The id is good, though, so
    // the file is not set aside.
    const SignedIn player = SignIn(harness.dataFolder());
    EXPECT_EQ(player.id, "desktop-0000000000000000000000ab");
    EXPECT_EQ(player.name, "Runner 00ab");
    EXPECT_TRUE(KeptAside(harness.dataFolder()).empty());
}

TEST(DesktopGameService, ThePictureIsTheBadgeOfThePlayersNameOnceSignedIn) {
    engine::SceneHarness harness;
    std::ofstream(harness.dataFolder() / "local-player.json")
        << R"({"id": "desktop-0000000000000000000000ab", "name": "Ada Obi"})";
    // Built here and not through SignIn, because the picture is asked for both before and after
    // Authenticate on the same service.
    platform::DesktopGameService service(harness.dataFolder());
    EXPECT_FALSE(service.localUserImage()) << "no picture before sign-in";
    service.Authenticate(nullptr);
    const std::optional<platform::UserPicture> picture = service.localUserImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rgba, platform::InitialsBadge("Ada Obi").rgba);
}
