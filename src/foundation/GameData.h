#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The save record of the local save file "GameData.dat": the two sound switches and the device's
/// copies of the counts, unlock flags and upgrade levels. A new record holds the first-run values.
class GameData {
  public:
    /// The class name the save file records for the record.
    static constexpr std::string_view CLASS_NAME = "GameData";
    /// The library (assembly) name the save file records beside the class name.
    static constexpr std::string_view LIBRARY_NAME =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// How many runner flags a first run makes.
    static constexpr std::size_t RUNNER_COUNT = 6;
    /// How many level flags a first run makes.
    static constexpr std::size_t LEVEL_COUNT = 2;
    /// How many achievement flags a first run makes.
    static constexpr std::size_t ACHIEVEMENT_COUNT = 8;
    /// How many collected-item flags a first run makes.
    static constexpr std::size_t COLLECTED_ITEM_COUNT = 10;

    /// True only while start-up applies the first-run defaults.
    bool getIsGameStartedFirstTime() const { return isGameStartedFirstTime; }
    void setIsGameStartedFirstTime(bool value) { isGameStartedFirstTime = value; }

    /// Whether background music plays.
    bool getIsMusicOn() const { return isMusicOn; }
    void setIsMusicOn(bool value) { isMusicOn = value; }

    /// Whether sound effects play.
    bool getIsSfxOn() const { return isSfxOn; }
    void setIsSfxOn(bool value) { isSfxOn = value; }

    /// The runner index last chosen on this device.
    std::int32_t getSelectedRunner() const { return selectedRunner; }
    void setSelectedRunner(std::int32_t value) { selectedRunner = value; }

    /// The device copy of the ASA count.
    std::int32_t getNoOfAsa() const { return noOfAsa; }
    void setNoOfAsa(std::int32_t value) { noOfAsa = value; }

    /// The device copy of the coconut count.
    std::int32_t getNoOfCoconut() const { return noOfCoconut; }
    void setNoOfCoconut(std::int32_t value) { noOfCoconut = value; }

    /// The device copy of the kitto super sandals count.
    std::int32_t getNoOfKitto() const { return noOfKitto; }
    void setNoOfKitto(std::int32_t value) { noOfKitto = value; }

    /// The device copy of the calabash multiplier count.
    std::int32_t getNoOfCalabashMultiplier() const { return noOfCalabashMuliplier; }
    void setNoOfCalabashMultiplier(std::int32_t value) { noOfCalabashMuliplier = value; }

    /// The device copy of the feather magnet count.
    std::int32_t getNoOfFeatherMagnet() const { return noOfFeatherMagnet; }
    void setNoOfFeatherMagnet(std::int32_t value) { noOfFeatherMagnet = value; }

    /// The device copy of the fura energy boost count.
    std::int32_t getNoOfFuraEnergyBoost() const { return noOfFuraEnergyBoost; }
    void setNoOfFuraEnergyBoost(std::int32_t value) { noOfFuraEnergyBoost = value; }

    /// The device copy of the groundnut peel count.
    std::int32_t getNoOfGroundnutPeel() const { return noOfGroundnutPeel; }
    void setNoOfGroundnutPeel(std::int32_t value) { noOfGroundnutPeel = value; }

    /// The device copy of the cowrie count.
    std::int32_t getNoOfCowrie() const { return noOfCowrie; }
    void setNoOfCowrie(std::int32_t value) { noOfCowrie = value; }

    /// The device copy of the broomstick count.
    std::int32_t getNoOfBroomstick() const { return noOfBroomstick; }
    void setNoOfBroomstick(std::int32_t value) { noOfBroomstick = value; }

    /// The device copy of the divine broomstick count.
    std::int32_t getNoOfDivineBroomstick() const { return noOfDivineBroomstick; }
    void setNoOfDivineBroomstick(std::int32_t value) { noOfDivineBroomstick = value; }

    /// The device copy of the phoenix feather count.
    std::int32_t getNoOfPhoenixFeather() const { return noOfPhoenixFeather; }
    void setNoOfPhoenixFeather(std::int32_t value) { noOfPhoenixFeather = value; }

    /// The device copy of the high score.
    std::int32_t getHighScore() const { return highScore; }
    void setHighScore(std::int32_t value) { highScore = value; }

    /// Unlock flags of the runners, by runner index.
    const std::vector<bool>& getRunners() const { return runners; }
    void setRunners(std::vector<bool> value) { runners = std::move(value); }

    /// Unlock flags of the levels.
    const std::vector<bool>& getLevels() const { return levels; }
    void setLevels(std::vector<bool> value) { levels = std::move(value); }

    /// Flags of the achievements.
    const std::vector<bool>& getAchievements() const { return achievements; }
    void setAchievements(std::vector<bool> value) { achievements = std::move(value); }

    /// Flags of the collected items.
    const std::vector<bool>& getCollectedItems() const { return collectedItems; }
    void setCollectedItems(std::vector<bool> value) { collectedItems = std::move(value); }

    /// The device copy of the super sandals upgrade level.
    std::int32_t getUpgradeLevelSuperSandals() const { return upgradeLevelSuperSandals; }
    void setUpgradeLevelSuperSandals(std::int32_t value) { upgradeLevelSuperSandals = value; }

    /// The device copy of the feather magnet upgrade level.
    std::int32_t getUpgradeLevelFeather() const { return upgradeLevelFeather; }
    void setUpgradeLevelFeather(std::int32_t value) { upgradeLevelFeather = value; }

    /// The device copy of the broomstick upgrade level.
    std::int32_t getUpgradeLevelBroomstick() const { return upgradeLevelBroomstick; }
    void setUpgradeLevelBroomstick(std::int32_t value) { upgradeLevelBroomstick = value; }

    /// The device copy of the calabash upgrade level.
    std::int32_t getUpgradeLevelCalabash() const { return upgradeLevelCalabash; }
    void setUpgradeLevelCalabash(std::int32_t value) { upgradeLevelCalabash = value; }

    /// The device copy of the groundnut peel upgrade level.
    std::int32_t getUpgradeLevelGroundnutpeel() const { return upgradeLevelGroundnutpeel; }
    void setUpgradeLevelGroundnutpeel(std::int32_t value) { upgradeLevelGroundnutpeel = value; }

    /// The device copy of the divine broomstick upgrade level.
    std::int32_t getUpgradeLevelDivineBroomstick() const { return upgradeLevelDivineBroomstick; }
    void setUpgradeLevelDivineBroomstick(std::int32_t value) {
        upgradeLevelDivineBroomstick = value;
    }

    /// The device copy of the phoenix feather upgrade level.
    std::int32_t getUpgradeLevelPhoenixFeather() const { return upgradeLevelPhoenixFeather; }
    void setUpgradeLevelPhoenixFeather(std::int32_t value) { upgradeLevelPhoenixFeather = value; }

    /// The device copy of the coconut upgrade level.
    std::int32_t getUpgradeLevelCoconut() const { return upgradeLevelCoconut; }
    void setUpgradeLevelCoconut(std::int32_t value) { upgradeLevelCoconut = value; }

    /// True when every field is equal.
    bool operator==(const GameData&) const = default;

  private:
    // A first run unlocks the first runner and the first level only.
    static std::vector<bool> FirstRunFlags(std::size_t count, bool firstUnlocked) {
        std::vector<bool> flags(count, false);
        if (count > 0) flags[0] = firstUnlocked;
        return flags;
    }

    bool isGameStartedFirstTime = false;
    bool isMusicOn = true;
    bool isSfxOn = true;
    std::int32_t selectedRunner = 0;
    std::int32_t noOfAsa = 0;
    std::int32_t noOfCoconut = 0;
    std::int32_t noOfKitto = 0;
    std::int32_t noOfCalabashMuliplier = 0;
    std::int32_t noOfFeatherMagnet = 0;
    std::int32_t noOfFuraEnergyBoost = 0;
    std::int32_t noOfGroundnutPeel = 0;
    std::int32_t noOfCowrie = 0;
    std::int32_t noOfBroomstick = 0;
    std::int32_t noOfDivineBroomstick = 0;
    std::int32_t noOfPhoenixFeather = 0;
    std::int32_t highScore = 0;
    std::vector<bool> runners = FirstRunFlags(RUNNER_COUNT, true);
    std::vector<bool> levels = FirstRunFlags(LEVEL_COUNT, true);
    std::vector<bool> achievements = FirstRunFlags(ACHIEVEMENT_COUNT, false);
    std::vector<bool> collectedItems = FirstRunFlags(COLLECTED_ITEM_COUNT, false);
    std::int32_t upgradeLevelSuperSandals = 0;
    std::int32_t upgradeLevelFeather = 0;
    std::int32_t upgradeLevelBroomstick = 0;
    std::int32_t upgradeLevelCalabash = 0;
    std::int32_t upgradeLevelGroundnutpeel = 0;
    std::int32_t upgradeLevelDivineBroomstick = 0;
    std::int32_t upgradeLevelPhoenixFeather = 0;
    std::int32_t upgradeLevelCoconut = 0;
};

/// The record as the save file holds it: one GameData object in MS-NRBF and nothing else.
std::vector<std::uint8_t> SerializeGameData(const GameData& data);

/// The record a save file holds, or no record when the bytes are anything but one GameData
/// object (then `reason`, when given, says why, for the log). A null flag array reads as empty.
std::optional<GameData> DeserializeGameData(std::span<const std::uint8_t> bytes,
                                            std::string* reason = nullptr);
