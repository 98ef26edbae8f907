#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "foundation/GameData.h"

/// The device-local store: the sound switches, the device copies of the counts and the return
/// pages of the settings and profile screens. One instance lives across every scene; it loads the
/// local save file "GameData.dat" at creation and writes it on `Save`.
class GameController : public engine::Component {
  public:
    /// The file name of the local save in the data folder.
    static constexpr std::string_view SAVE_FILE_NAME = "GameData.dat";

    /// Which screen opened the settings screen (0 main menu, 1 runner selection, 2 leaderboard,
    /// 3 shop); its back button returns there.
    int pageIndex = 0;
    /// The same for the profile screen.
    int userProfilePageIndex = 0;
    /// Kept for the scenes; the run keeps its own counters.
    int sessionAsaCount = 0;
    /// Kept for the scenes; the run keeps its own counters.
    int sessionScoreCount = 0;
    /// Kept for the scenes; the run keeps its own counters.
    int sessionCoconutCount = 0;

    /// The one live store; null before the first one is created.
    static engine::Ref<GameController> instance;

    /// Kept for the scenes; nothing reads it.
    int currentLevel = 0;
    /// Kept for the scenes; nothing reads it.
    int currentScore = 0;
    /// True only while start-up applies the first-run defaults.
    bool isGameStartedFirstTime = false;
    /// Whether background music plays.
    bool isMusicOn = false;
    /// Whether sound effects play; every caller tests it before asking for an effect.
    bool isSfxOn = false;
    /// The runner last chosen on the runner selection screen (the run uses the profile's).
    int selectedRunner = 0;
    /// Device copy of the ASA count.
    int noOfAsa = 0;
    /// Device copy of the coconut count.
    int noOfCoconut = 0;
    /// Device copy of the kitto super sandals count.
    int noOfKitto = 0;
    /// Device copy of the calabash multiplier count.
    int noOfCalabashMuliplier = 0;
    /// Device copy of the feather magnet count.
    int noOfFeatherMagnet = 0;
    /// Device copy of the fura energy boost count.
    int noOfFuraEnergyBoost = 0;
    /// Device copy of the groundnut peel count.
    int noOfGroundnutPeel = 0;
    /// Device copy of the cowrie count.
    int noOfCowrie = 0;
    /// Device copy of the broomstick count.
    int noOfBroomstick = 0;
    /// Device copy of the divine broomstick count.
    int noOfDivineBroomstick = 0;
    /// Device copy of the phoenix feather count.
    int noOfPhoenixFeather = 0;
    /// Device copy of the high score.
    int highScore = 0;
    /// Unlock flags of the six runners.
    std::vector<bool> runners;
    /// Unlock flags of the levels.
    std::vector<bool> levels;
    /// Flags of the eight achievements.
    std::vector<bool> achievements;
    /// Flags of the ten collected items.
    std::vector<bool> collectedItems;
    /// Device copy of the super sandals upgrade level.
    int upgradeLevelSuperSandals = 0;
    /// Device copy of the feather magnet upgrade level.
    int upgradeLevelFeather = 0;
    /// Device copy of the broomstick upgrade level.
    int upgradeLevelBroomstick = 0;
    /// Device copy of the calabash upgrade level.
    int upgradeLevelCalabash = 0;
    /// Device copy of the groundnut peel upgrade level.
    int upgradeLevelGroundnutpeel = 0;
    /// Device copy of the divine broomstick upgrade level.
    int upgradeLevelDivineBroomstick = 0;
    /// Device copy of the phoenix feather upgrade level.
    int upgradeLevelPhoenixFeather = 0;
    /// Device copy of the coconut upgrade level.
    int upgradeLevelCoconut = 0;

    /// Becomes the one store (or destroys this copy) and loads the save file, writing one with
    /// first-run defaults when none can be read.
    void Awake() override;

    /// Writes every field of the record to the save file, replacing it in one step so a crash
    /// never leaves half a file; a failure is logged and the fields stay as they are.
    void Save();
    /// Reads the save file into the held record; on any failure the record stays as it was.
    void Load();

    /// Sets which screen opened the settings screen.
    void setPageIndex(int index) { pageIndex = index; }
    /// Which screen opened the settings screen.
    int getPageIndex() const { return pageIndex; }
    /// Sets which screen opened the profile screen.
    void setUserProfilePageIndex(int index) { userProfilePageIndex = index; }
    /// Which screen opened the profile screen.
    int getUserProfilePageIndex() const { return userProfilePageIndex; }

    /// The record last loaded or saved; none until a load or save succeeds.
    const std::optional<GameData>& getData() const { return data; }
    /// Where the save file lives.
    std::filesystem::path savePath() const;

  private:
    static constexpr int NO_OF_LEVELS = 2;

    void MakeSingleton();
    void InitializeGameVariables();
    void ApplyFirstRunDefaults();
    void CopyFromRecord(const GameData& record);
    void CopyIntoRecord(GameData& record) const;

    std::optional<GameData> data;
};
