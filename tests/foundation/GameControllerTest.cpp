/*
 * Checks how GameController loads, saves and guards the player's record. Adding the component
 * reads the save file straight away, or writes the defaults when the file is absent, unreadable or
 * marked as a first launch, so a test that needs a certain file must write it before calling
 * AddGameController. After that the public fields hold the live values and reach the disk through
 * Save(). A second controller removes itself and leaves the first one and the file alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/SceneHarness.h"
#include "foundation/GameController.h"
#include "foundation/LiveObjects.h"

namespace {

// The tests read the store right after this, without a Step, so loading has to be finished when
// Build returns.
GameController& AddGameController(engine::SceneHarness& harness) {
    GameController* added = nullptr;
    harness.Build([&](engine::Engine& e) {
        added = &e.CreateObject("GameController").AddComponent<GameController>();
    });
    return *added;
}

std::filesystem::path SaveFile(engine::SceneHarness& harness) {
    return harness.dataFolder() / std::string(GameController::SAVE_FILE_NAME);
}

// Decodes the file afresh, independent of the store's own copy; the result is empty when the bytes
// can't be read as a record.
std::optional<GameData> RecordOnDisk(engine::SceneHarness& harness) {
    return DeserializeGameData(ReadBytes(SaveFile(harness)));
}

// The full set of first-launch values, shared by the tests for a missing, marked, unreadable or
// unwritable file. A new saved field belongs here too, or its default goes unchecked.
void ExpectFirstLaunchValues(const GameController& store) {
    EXPECT_FALSE(store.isGameStartedFirstTime);
    EXPECT_TRUE(store.isMusicOn);
    EXPECT_TRUE(store.isSfxOn);
    EXPECT_EQ(store.selectedRunner, 0);
    for (int count : {store.noOfAsa,
                      store.noOfCoconut,
                      store.noOfKitto,
                      store.noOfCalabashMuliplier,
                      store.noOfFeatherMagnet,
                      store.noOfFuraEnergyBoost,
                      store.noOfGroundnutPeel,
                      store.noOfCowrie,
                      store.noOfBroomstick,
                      store.noOfDivineBroomstick,
                      store.noOfPhoenixFeather,
                      store.highScore,
                      store.upgradeLevelSuperSandals,
                      store.upgradeLevelFeather,
                      store.upgradeLevelBroomstick,
                      store.upgradeLevelCalabash,
                      store.upgradeLevelGroundnutpeel,
                      store.upgradeLevelDivineBroomstick,
                      store.upgradeLevelPhoenixFeather,
                      store.upgradeLevelCoconut}) {
        EXPECT_EQ(count, 0);
    }
    EXPECT_EQ(store.runners, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(store.levels, (std::vector<bool>{true, false}));
    EXPECT_EQ(store.achievements, std::vector<bool>(8, false));
    EXPECT_EQ(store.collectedItems, std::vector<bool>(10, false));
}

// The file a store with these switches and counts writes.
GameData StoredRecord() {
    // The values set here differ from the first-launch ones, so a field that wasn't copied, or was
    // wrongly reset, shows up. Fields not set keep GameData's own defaults.
    GameData record;
    record.setIsMusicOn(false);
    record.setIsSfxOn(false);
    record.setSelectedRunner(3);
    record.setNoOfAsa(1200);
    record.setNoOfCalabashMultiplier(4);
    record.setHighScore(98765);
    record.setRunners({true, true, false, true, false, false});
    record.setUpgradeLevelCoconut(5);
    return record;
}

// A data folder that outlives one harness, for restarts.
class KeptFolder {
  public:
    // mkdtemp replaces the X's in the buffer it is given, so the pattern must be a writable string
    // and not a literal.
    KeptFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dld-restart-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~KeptFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

}  // namespace

TEST(GameControllerStartUp, FirstLaunchWritesTheDefaultsAndReadsThemBack) {
    engine::SceneHarness harness;
    GameController& store = AddGameController(harness);

    ExpectFirstLaunchValues(store);
    std::optional<GameData> onDisk = RecordOnDisk(harness);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_FALSE(onDisk->getIsGameStartedFirstTime());
    EXPECT_TRUE(onDisk->getIsMusicOn());
    EXPECT_TRUE(onDisk->getIsSfxOn());
    EXPECT_EQ(onDisk->getRunners(), store.runners);
    EXPECT_EQ(onDisk->getLevels(), store.levels);
    // The defaults must have gone through the file: the record held in memory equals the one
    // decoded from disk.
    ASSERT_TRUE(store.getData().has_value());
    EXPECT_EQ(*store.getData(), *onDisk);
}

TEST(GameControllerStartUp, AStoredRecordIsCopiedIntoTheFields) {
    engine::SceneHarness harness;
    // Written before the controller exists, because the controller reads the file as it is added.
    WriteBytes(SaveFile(harness), SerializeGameData(StoredRecord()));
    GameController& store = AddGameController(harness);

    EXPECT_FALSE(store.isMusicOn);
    EXPECT_FALSE(store.isSfxOn);
    EXPECT_EQ(store.selectedRunner, 3);
    EXPECT_EQ(store.noOfAsa, 1200);
    EXPECT_EQ(store.noOfCalabashMuliplier, 4);
    EXPECT_EQ(store.highScore, 98765);
    EXPECT_EQ(store.runners, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_EQ(store.upgradeLevelCoconut, 5);
    EXPECT_EQ(RecordOnDisk(harness), StoredRecord()) << "reading a good file leaves it alone";
}

TEST(GameControllerStartUp, ARecordMarkedFirstTimeGetsTheDefaults) {
    engine::SceneHarness harness;
    GameData marked = StoredRecord();
    // Only the mark differs from the record in the test above, so values such as 1200 asa must be
    // dropped because of it alone.
    marked.setIsGameStartedFirstTime(true);
    WriteBytes(SaveFile(harness), SerializeGameData(marked));
    GameController& store = AddGameController(harness);

    ExpectFirstLaunchValues(store);
    EXPECT_EQ(RecordOnDisk(harness), store.getData());
}

TEST(GameControllerStartUp, UnreadableFilesStartLikeAFirstLaunchAndAreReplaced) {
    const std::vector<std::uint8_t> good = SerializeGameData(StoredRecord());
    std::vector<std::uint8_t> foreign = good;
    const std::string name = "\x08GameData";
    auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
    ASSERT_NE(at, foreign.end());
    // Both strings are nine bytes long, so the bytes after the name keep their places and only the
    // class name is wrong.
    std::copy_n("\x08OtherRec", name.size(), at);

    // From no bytes at all, through cuts at several depths, to a complete record of another class.
    // The last byte alone missing must already count as unreadable.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", {0x47, 0x41, 0x52, 0x42, 0x41, 0x47, 0x45, 0xff, 0x00, 0x13, 0x37}},
        {"cut after one byte", {good.begin(), good.begin() + 1}},
        {"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"last byte missing", {good.begin(), good.end() - 1}},
        {"another class", foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness per case, so that neither the controller nor the file of one case can
        // affect the next.
        engine::SceneHarness harness;
        WriteBytes(SaveFile(harness), c.bytes);
        GameController& store = AddGameController(harness);

        ExpectFirstLaunchValues(store);
        std::optional<GameData> onDisk = RecordOnDisk(harness);
        ASSERT_TRUE(onDisk.has_value()) << "the bad file is replaced by a readable one";
        EXPECT_EQ(*onDisk, *store.getData());
    }
}

TEST(GameControllerSave, MusicSwitchedOffSurvivesARestart) {
    // Declared before both harnesses, so it is destroyed after them and the folder exists as long
    // as they do.
    KeptFolder folder;
    {
        // The inner scope ends the first harness before the second starts, like quitting the game.
        // What the second one sees can then only come from the folder.
        engine::SceneHarness first({.dataFolder = folder.path});
        GameController& store = AddGameController(first);
        ASSERT_TRUE(store.isMusicOn);
        store.isMusicOn = false;
        store.Save();
    }
    engine::SceneHarness second({.dataFolder = folder.path});
    GameController& store = AddGameController(second);
    EXPECT_FALSE(store.isMusicOn);
    EXPECT_TRUE(store.isSfxOn);
}

TEST(GameControllerSave, LeavesOnlyTheSaveFileBehind) {
    engine::SceneHarness harness;
    GameController& store = AddGameController(harness);
    store.isSfxOn = false;
    store.Save();

    for (const auto& entry : std::filesystem::directory_iterator(harness.dataFolder())) {
        // Saving goes through another file that is renamed into place; that file must not remain.
        // These two names are the only ones allowed.
        EXPECT_TRUE(entry.path().filename() == "GameData.dat" ||
                    entry.path().filename() == "settings.dat")
            << "left behind: " << entry.path();
    }
    // Makes sure the save took place, as a Save() that did nothing would also leave no stray
    // files.
    EXPECT_FALSE(RecordOnDisk(harness)->getIsSfxOn());
}

TEST(GameControllerSave, AFailedWriteIsLoggedAndKeepsTheFields) {
    engine::SceneHarness harness;
    // A folder where the save file should be: the rename over it fails.
    std::filesystem::create_directories(SaveFile(harness) / "in-the-way");
    GameController& store = AddGameController(harness);

    // Start-up already tries to write the defaults. The failure is logged there, yet the fields
    // must still get their first-launch values.
    ExpectFirstLaunchValues(store);
    EXPECT_TRUE(harness.Logged("GameController: the save file couldn't be written"));
    store.isMusicOn = false;
    // Fails again for the same reason; the player's choice must stay in memory and not be rolled
    // back.
    store.Save();
    EXPECT_FALSE(store.isMusicOn);
    harness.Step();
}

TEST(GameControllerSingleton, ALaterCopyDestroysItselfAndTheFirstKeepsItsValues) {
    engine::SceneHarness harness;
    GameController& first = AddGameController(harness);
    // Changed in memory but not saved, so the file still says music on. If the copy loaded over
    // the first store or saved its values, the checks below would notice.
    first.isMusicOn = false;
    first.pageIndex = 3;
    const std::vector<std::uint8_t> fileBefore = ReadBytes(SaveFile(harness));

    // The returned reference is dropped on purpose: the copy is about to destroy itself, and Step
    // lets that happen.
    AddGameController(harness);
    harness.Step();

    EXPECT_EQ(GameController::instance.get(), &first);
    EXPECT_EQ(CountLive<GameController>(harness.engine()), 1);
    EXPECT_FALSE(first.isMusicOn);
    EXPECT_EQ(first.pageIndex, 3);
    EXPECT_EQ(ReadBytes(SaveFile(harness)), fileBefore) << "the copy neither loads nor saves";
}

TEST(GameControllerSingleton, SurvivesASceneLoad) {
    engine::SceneHarness harness;
    // The new scene adds no controller, so an instance found after the load can only be the one
    // that was carried over.
    harness.engine().scenes().Register("Elsewhere",
                                       [](engine::Engine& e) { e.CreateObject("Scenery"); });
    GameController& store = AddGameController(harness);
    // Set in memory without Save(), so finding 2 later shows that the object itself survived and
    // wasn't loaded anew.
    store.userProfilePageIndex = 2;

    ASSERT_TRUE(harness.Load("Elsewhere"));
    harness.Step();
    ASSERT_EQ(GameController::instance.get(), &store);
    EXPECT_EQ(store.userProfilePageIndex, 2);
}
