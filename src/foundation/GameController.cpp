/*
 * Keeps the game's settings and counts in plain fields and carries them to and from the save file
 * through a GameData record. Loading goes from file to record to fields, and saving goes from
 * fields to record to file, so the record is the only thing that meets the serializer. Awake
 * claims the single instance first, then either takes over the saved values or creates a first-run
 * save.
 */
#include "foundation/GameController.h"

#include <fmt/format.h>

#include <cstddef>
#include <span>

#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "foundation/Singleton.h"

engine::Ref<GameController> GameController::instance;

void GameController::Awake() {
    MakeSingleton();
    // A copy that didn't become the instance must not load or write the file, so the claim has to
    // come first.
    if (instance.get() == this) InitializeGameVariables();
}

void GameController::MakeSingleton() {
    ClaimSingleton(instance, *this);
}

std::filesystem::path GameController::savePath() const {
    return engine().paths().dataFolder() / SAVE_FILE_NAME;
}

// Takes the saved values only when a record was loaded and its first-time flag is false. With no
// record, or with the flag still true, it sets the defaults and writes a new file.
void GameController::InitializeGameVariables() {
    Load();
    if (data) {
        isGameStartedFirstTime = data->getIsGameStartedFirstTime();
        if (!isGameStartedFirstTime) {
            CopyFromRecord(*data);
            return;
        }
    }
    ApplyFirstRunDefaults();
    // Drops a loaded record whose flag was true; Save then fills the new one from the fields.
    data = GameData{};
    Save();
    // What the game goes on with is the record as the new file gives it back.
    Load();
}

// Resets just the fields that are saved; the page indexes and session counters are left alone.
void GameController::ApplyFirstRunDefaults() {
    highScore = 0;
    selectedRunner = 0;
    noOfAsa = noOfCoconut = noOfKitto = noOfCalabashMuliplier = noOfFeatherMagnet = 0;
    noOfFuraEnergyBoost = noOfGroundnutPeel = noOfCowrie = noOfBroomstick = 0;
    noOfDivineBroomstick = noOfPhoenixFeather = 0;
    isGameStartedFirstTime = false;
    isMusicOn = true;
    isSfxOn = true;
    // The flag vectors start empty, so they must get their sizes here before the first runner and
    // level are unlocked by index below.
    runners.assign(GameData::RUNNER_COUNT, false);
    levels.assign(NO_OF_LEVELS, false);
    achievements.assign(GameData::ACHIEVEMENT_COUNT, false);
    collectedItems.assign(GameData::COLLECTED_ITEM_COUNT, false);
    upgradeLevelSuperSandals = upgradeLevelFeather = upgradeLevelBroomstick = 0;
    upgradeLevelCalabash = upgradeLevelGroundnutpeel = upgradeLevelDivineBroomstick = 0;
    upgradeLevelPhoenixFeather = upgradeLevelCoconut = 0;
    runners[0] = true;
    levels[0] = true;
}

void GameController::Save() {
    // Without an earlier load there is no record to copy into. Its initial values don't matter, as
    // CopyIntoRecord sets every member.
    if (!data) data.emplace();
    // The record changes before the write, so after a failed write it matches the fields, not the
    // file.
    CopyIntoRecord(*data);
    const std::vector<std::uint8_t> bytes = SerializeGameData(*data);
    // A temporary file renamed over the old one: a crash or a full disk mid-save leaves the
    // previous file whole instead of a torn one that would reset the switches.
    if (auto failure = engine::WriteFileAtomically(savePath(), std::as_bytes(std::span(bytes)))) {
        engine().log().Write(
            fmt::format("GameController: the save file couldn't be written: {}", *failure));
    }
}

// Fills only the held record. The fields change when CopyFromRecord runs, and a Save before that
// replaces the loaded values with the current fields.
void GameController::Load() {
    const std::optional<std::string> bytes = engine::ReadWholeFile(savePath());
    // Returns without a log line; at start-up the record is then still empty, which leads to the
    // first-run path.
    if (!bytes) return;
    std::string reason;
    // The span only views the string's bytes, so the string must stay alive during the call.
    // Passing the size keeps zero bytes inside the data from ending it early.
    std::optional<GameData> record = DeserializeGameData(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &reason);
    if (!record) {
        engine().log().Write(
            fmt::format("GameController: the save file couldn't be read: {}", reason));
        return;
    }
    // Assigned only after the whole file has parsed, so a bad file can't leave a half-filled
    // record.
    data = std::move(record);
}

// Must list the same members as CopyIntoRecord: one missing here would keep its default after a
// load, and the next Save would write that default over the stored value. The vectors take the
// record's lengths, which are zero for arrays stored as null.
void GameController::CopyFromRecord(const GameData& record) {
    isGameStartedFirstTime = record.getIsGameStartedFirstTime();
    isMusicOn = record.getIsMusicOn();
    isSfxOn = record.getIsSfxOn();
    selectedRunner = record.getSelectedRunner();
    noOfAsa = record.getNoOfAsa();
    noOfCoconut = record.getNoOfCoconut();
    noOfKitto = record.getNoOfKitto();
    noOfCalabashMuliplier = record.getNoOfCalabashMultiplier();
    noOfFeatherMagnet = record.getNoOfFeatherMagnet();
    noOfFuraEnergyBoost = record.getNoOfFuraEnergyBoost();
    noOfGroundnutPeel = record.getNoOfGroundnutPeel();
    noOfCowrie = record.getNoOfCowrie();
    noOfBroomstick = record.getNoOfBroomstick();
    noOfDivineBroomstick = record.getNoOfDivineBroomstick();
    noOfPhoenixFeather = record.getNoOfPhoenixFeather();
    highScore = record.getHighScore();
    runners = record.getRunners();
    levels = record.getLevels();
    achievements = record.getAchievements();
    collectedItems = record.getCollectedItems();
    upgradeLevelSuperSandals = record.getUpgradeLevelSuperSandals();
    upgradeLevelFeather = record.getUpgradeLevelFeather();
    upgradeLevelBroomstick = record.getUpgradeLevelBroomstick();
    upgradeLevelCalabash = record.getUpgradeLevelCalabash();
    upgradeLevelGroundnutpeel = record.getUpgradeLevelGroundnutpeel();
    upgradeLevelDivineBroomstick = record.getUpgradeLevelDivineBroomstick();
    upgradeLevelPhoenixFeather = record.getUpgradeLevelPhoenixFeather();
    upgradeLevelCoconut = record.getUpgradeLevelCoconut();
}

// The mirror of CopyFromRecord. A field missing here would keep the record's older value in the
// file, whatever the game had changed since.
void GameController::CopyIntoRecord(GameData& record) const {
    record.setIsGameStartedFirstTime(isGameStartedFirstTime);
    record.setIsMusicOn(isMusicOn);
    record.setIsSfxOn(isSfxOn);
    record.setSelectedRunner(selectedRunner);
    record.setNoOfAsa(noOfAsa);
    record.setNoOfCoconut(noOfCoconut);
    record.setNoOfKitto(noOfKitto);
    record.setNoOfCalabashMultiplier(noOfCalabashMuliplier);
    record.setNoOfFeatherMagnet(noOfFeatherMagnet);
    record.setNoOfFuraEnergyBoost(noOfFuraEnergyBoost);
    record.setNoOfGroundnutPeel(noOfGroundnutPeel);
    record.setNoOfCowrie(noOfCowrie);
    record.setNoOfBroomstick(noOfBroomstick);
    record.setNoOfDivineBroomstick(noOfDivineBroomstick);
    record.setNoOfPhoenixFeather(noOfPhoenixFeather);
    record.setHighScore(highScore);
    record.setRunners(runners);
    record.setLevels(levels);
    record.setAchievements(achievements);
    record.setCollectedItems(collectedItems);
    record.setUpgradeLevelSuperSandals(upgradeLevelSuperSandals);
    record.setUpgradeLevelFeather(upgradeLevelFeather);
    record.setUpgradeLevelBroomstick(upgradeLevelBroomstick);
    record.setUpgradeLevelCalabash(upgradeLevelCalabash);
    record.setUpgradeLevelGroundnutpeel(upgradeLevelGroundnutpeel);
    record.setUpgradeLevelDivineBroomstick(upgradeLevelDivineBroomstick);
    record.setUpgradeLevelPhoenixFeather(upgradeLevelPhoenixFeather);
    record.setUpgradeLevelCoconut(upgradeLevelCoconut);
}
