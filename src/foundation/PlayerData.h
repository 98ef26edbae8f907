#pragma once

#include <string>
#include <utility>

#include "engine/Component.h"

/// The in-memory profile of the signed-in player: the 25 values of the player record the web API
/// keeps, plus the last run's totals. One instance lives across every scene; sign-in fills it,
/// screens change it, record posts send it and record replies overwrite it. It stores nothing on
/// the device.
class PlayerData : public engine::Component {
  public:
    /// The live profile; null before the first one is created.
    static engine::Ref<PlayerData> instance;

    /// Becomes the profile, or destroys this copy when a live profile exists.
    void Awake() override;
    /// Becomes `instance` and survives scene loads, or, when a live profile exists, destroys this
    /// copy's object and changes nothing.
    void MakeSingleton();

    /// The ASA collected in the last run.
    int getSessionAsaCount() const { return sessionAsaCount; }
    /// Sets the ASA collected in the last run.
    void setSessionAsaCount(int sAsaCount) { sessionAsaCount = sAsaCount; }

    /// The score of the last run.
    int getSessionScoreCount() const { return sessionScoreCount; }
    /// Sets the score of the last run.
    void setSessionScoreCount(int sScoreCount) { sessionScoreCount = sScoreCount; }

    /// The coconuts collected in the last run.
    int getSessionCoconutCount() const { return sessionCoconutCount; }
    /// Sets the coconuts collected in the last run.
    void setSessionCoconutCount(int sCoconutCount) { sessionCoconutCount = sCoconutCount; }

    /// The game service's user id, the key of the record on the server.
    const std::string& getPlayerId() const { return playerId; }
    /// Sets the game service's user id.
    void setPlayerId(std::string playerid) { playerId = std::move(playerid); }

    /// The display name.
    const std::string& getUsername() const { return username; }
    /// Sets the display name.
    void setUsername(std::string userName) { username = std::move(userName); }

    /// The sign-in kind, "google_play_games" or "game_center_login".
    const std::string& getPlayerLoginType() const { return playerLoginType; }
    /// Sets the sign-in kind.
    void setPlayerLoginType(std::string playerloginType) {
        playerLoginType = std::move(playerloginType);
    }

    /// The best score.
    int getHighScore() const { return highScore; }
    /// Sets the best score.
    void setHighScore(int highScore) { this->highScore = highScore; }

    /// The rank in this week's leaderboard.
    int getPlayerRank() const { return playerRank; }
    /// Sets the rank in this week's leaderboard.
    void setPlayerRank(int rank) { playerRank = rank; }

    /// The index of the chosen runner.
    int getSelectedRunner() const { return selectedRunner; }
    /// Sets the index of the chosen runner.
    void setSelectedRunner(int selectedRunner) { this->selectedRunner = selectedRunner; }

    /// The ASA (soft currency) held.
    int getNoOfAsa() const { return noOfAsa; }
    /// Sets the ASA (soft currency) held.
    void setNoOfAsa(int noOfAsa) { this->noOfAsa = noOfAsa; }

    /// The coconuts held.
    int getNoOfCoconut() const { return noOfCoconut; }
    /// Sets the coconuts held.
    void setNoOfCoconut(int noOfCoconut) { this->noOfCoconut = noOfCoconut; }

    /// The super sandals held.
    int getNoOfSuperSandals() const { return noOfSuperSandals; }
    /// Sets the super sandals held.
    void setNoOfSuperSandals(int noOfSuperSandals) { this->noOfSuperSandals = noOfSuperSandals; }

    /// The calabash multipliers held.
    int getNoOfCalabashMultiplier() const { return noOfCalabashMuliplier; }
    /// Sets the calabash multipliers held.
    void setNoOfCalabashMultiplier(int noOfCalabashMuliplier) {
        this->noOfCalabashMuliplier = noOfCalabashMuliplier;
    }

    /// The feather magnets held.
    int getNoOfFeatherMagnet() const { return noOfFeatherMagnet; }
    /// Sets the feather magnets held.
    void setNoOfFeatherMagnet(int noOfFeatherMagnet) {
        this->noOfFeatherMagnet = noOfFeatherMagnet;
    }

    /// The fura energy boosts held.
    int getNoOfFuraEnergyBoost() const { return noOfFuraEnergyBoost; }
    /// Sets the fura energy boosts held.
    void setNoOfFuraEnergyBoost(int noOfFuraEnergyBoost) {
        this->noOfFuraEnergyBoost = noOfFuraEnergyBoost;
    }

    /// The groundnut peels held.
    int getNoOfGroundnutPeel() const { return noOfGroundnutPeel; }
    /// Sets the groundnut peels held.
    void setNoOfGroundnutPeel(int noOfGroundnutPeel) {
        this->noOfGroundnutPeel = noOfGroundnutPeel;
    }

    /// The cowries (premium currency) held.
    int getNoOfCowrie() const { return noOfCowrie; }
    /// Sets the cowries (premium currency) held.
    void setNoOfCowrie(int noOfCowrie) { this->noOfCowrie = noOfCowrie; }

    /// The broomsticks held.
    int getNoOfBroomstick() const { return noOfBroomstick; }
    /// Sets the broomsticks held.
    void setNoOfBroomstick(int noOfBroomstick) { this->noOfBroomstick = noOfBroomstick; }

    /// The divine broomsticks held.
    int getNoOfDivineBroomstick() const { return noOfDivineBroomstick; }
    /// Sets the divine broomsticks held.
    void setNoOfDivineBroomstick(int noOfDivineBroomstick) {
        this->noOfDivineBroomstick = noOfDivineBroomstick;
    }

    /// The phoenix feathers held.
    int getNoOfPhoenixFeather() const { return noOfPhoenixFeather; }
    /// Sets the phoenix feathers held.
    void setNoOfPhoenixFeather(int noOfPhoenixFeather) {
        this->noOfPhoenixFeather = noOfPhoenixFeather;
    }

    /// The shop upgrade level of the super sandals.
    int getUpgradeLevelSuperSandals() const { return upgradeLevelSuperSandals; }
    /// Sets the shop upgrade level of the super sandals.
    void setUpgradeLevelSuperSandals(int upgradeLevelSuperSandals) {
        this->upgradeLevelSuperSandals = upgradeLevelSuperSandals;
    }

    /// The shop upgrade level of the feather magnet.
    int getUpgradeLevelFeather() const { return upgradeLevelFeather; }
    /// Sets the shop upgrade level of the feather magnet.
    void setUpgradeLevelFeather(int upgradeLevelFeather) {
        this->upgradeLevelFeather = upgradeLevelFeather;
    }

    /// The shop upgrade level of the broomstick.
    int getUpgradeLevelBroomstick() const { return upgradeLevelBroomstick; }
    /// Sets the shop upgrade level of the broomstick.
    void setUpgradeLevelBroomstick(int upgradeLevelBroomstick) {
        this->upgradeLevelBroomstick = upgradeLevelBroomstick;
    }

    /// The shop upgrade level of the calabash.
    int getUpgradeLevelCalabash() const { return upgradeLevelCalabash; }
    /// Sets the shop upgrade level of the calabash.
    void setUpgradeLevelCalabash(int upgradeLevelCalabash) {
        this->upgradeLevelCalabash = upgradeLevelCalabash;
    }

    /// The shop upgrade level of the groundnut peel.
    int getUpgradeLevelGroundnutpeel() const { return upgradeLevelGroundnutpeel; }
    /// Sets the shop upgrade level of the groundnut peel.
    void setUpgradeLevelGroundnutpeel(int upgradeLevelGroundnutpeel) {
        this->upgradeLevelGroundnutpeel = upgradeLevelGroundnutpeel;
    }

    /// The shop upgrade level of the divine broomstick.
    int getUpgradeLevelDivineBroomstick() const { return upgradeLevelDivineBroomstick; }
    /// Sets the shop upgrade level of the divine broomstick.
    void setUpgradeLevelDivineBroomstick(int upgradeLevelDivineBroomstick) {
        this->upgradeLevelDivineBroomstick = upgradeLevelDivineBroomstick;
    }

    /// The shop upgrade level of the phoenix feather.
    int getUpgradeLevelPhoenixFeather() const { return upgradeLevelPhoenixFeather; }
    /// Sets the shop upgrade level of the phoenix feather.
    void setUpgradeLevelPhoenixFeather(int upgradeLevelPhoenixFeather) {
        this->upgradeLevelPhoenixFeather = upgradeLevelPhoenixFeather;
    }

    /// The track region last reached (0 to 2).
    int getCurrentEnvironment() const { return currentEnvironment; }
    /// Sets the track region last reached (0 to 2).
    void setCurrentEnvironment(int currentEnviron) { currentEnvironment = currentEnviron; }

  private:
    int sessionAsaCount = 0;
    int sessionScoreCount = 0;
    int sessionCoconutCount = 0;
    std::string playerId;
    std::string username;
    std::string playerLoginType;
    int highScore = 0;
    int playerRank = 0;
    int selectedRunner = 0;
    int noOfAsa = 0;
    int noOfCoconut = 0;
    int noOfSuperSandals = 0;
    int noOfCalabashMuliplier = 0;
    int noOfFeatherMagnet = 0;
    int noOfFuraEnergyBoost = 0;
    int noOfGroundnutPeel = 0;
    int noOfCowrie = 0;
    int noOfBroomstick = 0;
    int noOfDivineBroomstick = 0;
    int noOfPhoenixFeather = 0;
    int upgradeLevelSuperSandals = 0;
    int upgradeLevelFeather = 0;
    int upgradeLevelBroomstick = 0;
    int upgradeLevelCalabash = 0;
    int upgradeLevelGroundnutpeel = 0;
    int upgradeLevelDivineBroomstick = 0;
    int upgradeLevelPhoenixFeather = 0;
    int currentEnvironment = 0;
};
