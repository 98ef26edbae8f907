#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Template.h"
#include "foundation/HubEvent.h"
#include "motion/RunStatus.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class PlayerData;
class PlayerMotor;
class ZuruzareChaserMotor;
struct RunPowerUp;

/// The controller of one run in the gameplay scene: it creates the selected runner, counts the
/// score by distance, keeps the run's counters and display texts, turns hazard hits into
/// slow-downs and death, runs the power-ups, the witch and monkey schedules and the coconut throw,
/// revives the runner, sells items in the pause menu and ends the run. Its class-wide fields live
/// for the whole application; its instance fields live with the gameplay scene. The source is
/// split by concern: GameManager.cpp (lifecycle, score, hits, pause), GameManagerPowerUps.cpp,
/// GameManagerHazards.cpp, GameManagerRevive.cpp and GameManagerSync.cpp (end of run).
class GameManager : public RunStatus {
  public:
    /// Handler type of `BringPlayerBack`.
    using BringPlayerBackToLife = std::function<void()>;

    // Class-wide state of the run (lives across scene loads).

    /// The registered controller (null when none is alive).
    static engine::Ref<GameManager> instance;
    /// The registered controller; when none is alive, makes a bare one (no scene data, no hooks
    /// of its own) and registers it, so a stray caller never meets a null controller.
    static GameManager& Instance();
    /// The pause menu is open.
    static inline bool gamePaused = false;
    /// Kept for the scenes; nothing reads or writes it.
    static inline bool gameEnded = false;
    /// The runner is dead and the game-over panel is up.
    static inline bool playerHasDied = false;
    /// The lowest speed an ordinary hit may leave the runner at.
    static constexpr float PLAYER_BASE_SPEED = 6.0f;
    /// Speed an ordinary hit takes off the runner and the chaser.
    static constexpr float PLAYER_SPEED_REDUCTION = 2.0f;
    /// An event nothing subscribes to or raises; kept for scene controls.
    static inline HubEvent<> BringPlayerBack;

    /// Base durations of the power-ups, in seconds (upgrade levels lengthen some of them).
    static constexpr float calabashEffectDuration = 5.0f;
    static constexpr float furaEffectDuration = 5.0f;
    static constexpr float broomstickEffectDuration = 5.0f;
    static constexpr float kittoEffectDuration = 5.0f;
    static constexpr float featherEffectDuration = 5.0f;
    static constexpr float groundnutPeelEffectDuration = 5.0f;
    static constexpr float divineBroomstickEffectDuration = 5.0f;
    static constexpr float phoenixFeatherEffectDuration = 5.0f;

    /// The power-ups that are on now (the runner motor and the chaser read two of them).
    /// `RunPowerUps()` reaches each by its kind.
    static inline bool calabashActive = false;
    static inline bool broomstickActive = false;
    static inline bool kittoActive = false;
    static inline bool featherActive = false;
    static inline bool furaActive = false;
    static inline bool groundnutPeelActive = false;
    static inline bool divineBroomstickActive = false;
    static inline bool phoenixFeatherActive = false;

    /// Forward speeds of the three flights.
    static constexpr float DIVINE_BROOMSTICK_SPEED = 40.0f;
    static constexpr float PHOENIX_FEATHER_SPEED = 50.0f;
    static constexpr float BROOMSTICK_SPEED = 30.0f;

    /// Pause-menu prices and product names.
    static constexpr int SEVEN_HUNDRED_FIFTY = 750;
    static constexpr int FOUR_HUNDRED = 400;
    static constexpr std::string_view FEATHER = "FEATHER";
    static constexpr std::string_view GNUTPEEL = "G.NUT PEEL";
    static constexpr std::string_view SUPERSANDALS = "SUPER SANDALS";
    static constexpr std::string_view BROOMSTICK = "BROOMSTICK";

    /// The game-over panel's lines while the run is being saved and when saving failed.
    static constexpr std::string_view SAVING_RUN = "Saving your run...";
    static constexpr std::string_view SERVER_UNREACHABLE =
        "The server cannot be reached.\nCheck your connection and press DONE again.";
    static constexpr std::string_view RUN_NOT_SAVED =
        "Your run could not be saved.\nPress DONE to try again.";

    GameManager();

    // Scene references found at the start of run.

    /// The runner's motor (object tagged "Player").
    engine::Ref<PlayerMotor> playerMotor;
    /// The chaser's motor (object tagged "Chaser").
    engine::Ref<ZuruzareChaserMotor> zuruzareChaserMotor;
    /// The runner object.
    engine::Ref<engine::GameObject> playerObject;

    // Scene data: panels, widgets and templates the gameplay scene supplies.

    /// The pause menu, the game-over panel (with the revive buttons) and the quit question.
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> sureToQuitPanel;
    /// Parent under which the runner is created.
    engine::Ref<engine::GameObject> mPlayerObject;
    /// The runner templates, indexed by the profile's selected runner.
    std::vector<engine::TemplateRef> runnerPrefabs;
    /// The speed-level and score displays.
    engine::Ref<engine::Text> playerSpeedLevel;
    engine::Ref<engine::Text> scoreText;
    /// The other counters of the display.
    engine::Ref<engine::Text> ASAText;
    engine::Ref<engine::Text> livesText;
    engine::Ref<engine::Text> coconutText;
    engine::Ref<engine::Text> kittoTextGameplay;
    engine::Ref<engine::Text> groundnutPeelTextGameplay;
    engine::Ref<engine::Text> furaTextGameplay;
    engine::Ref<engine::Text> featherTextGameplay;
    engine::Ref<engine::Text> broomstickTextGameplay;
    engine::Ref<engine::Text> divineBroomstickText;
    engine::Ref<engine::Text> phoenixFeatherText;
    engine::Ref<engine::Text> calabashText;
    engine::Ref<engine::Text> playerRankText;
    /// The coconut item button's count: the coconuts there are to throw.
    engine::Ref<engine::Text> coconutItemText;

    // The run's state.

    /// The runner accepts lane, jump and roll input (the motor's input gate).
    bool isPlayerMobile = true;
    /// Hits whose six-second countdown is still running.
    int playerHitCount = 0;
    /// A hit happened and no countdown has completed since.
    bool playerHasBeenHitOnce = false;
    /// Index of the runner created for this run.
    int selectedRunner = 0;
    /// The run's score, ASA, lives, cowries and coconuts.
    int sessionScoreCount = 0;
    int sessionASACount = 0;
    int sessionLivesCount = 0;
    int sessionCowrieCount = 0;
    int sessionCoconutCount = 0;
    /// Display copies of the profile's item counts and rank.
    int groundnutPeelCount = 0;
    int divineBroomstickCount = 0;
    int broomStickCount = 0;
    int phoenixFeatherCount = 0;
    int furaCount = 0;
    int kittoCount = 0;
    int featherCount = 0;
    int calabashCount = 0;
    int cowriesCount = 0;
    int playerRank = 0;
    /// Read by no operation; kept for the scenes.
    float speed = 10.0f;
    float monkeySpeed = 8.0f;
    engine::Ref<engine::GameObject> monkeySpawnPoint;
    glm::vec3 monkeyDirectionOfTravel{0.0f};

    // Power-ups.

    /// The runner is immune: the witch, the evil pot, rocks, lightning and the monkey report no
    /// hit (arrows still do). One flag shared by every source.
    bool runnerIsImmune = false;
    /// Shown while the calabash is on.
    engine::Ref<engine::GameObject> calabashMultiplierIndicator;
    /// The runner's ridden groundnut peel ("GroundnutPealPlayerAttTag").
    engine::Ref<engine::GameObject> groundnutPeelObject;
    /// The runner's animation state machine, looked up by the operation that needs it.
    engine::Ref<engine::Animator> playerAnim;
    /// The objects tagged "Palms" at the last kitto operation, and the first two of them.
    std::vector<engine::Ref<engine::GameObject>> kittos;
    engine::Ref<engine::GameObject> kittoObjectLeft;
    engine::Ref<engine::GameObject> kittoObjectRight;
    /// Jump values while the kitto is on, and the fixed values restored when it ends.
    float kittoJumpForce = 10.0f;
    float kittoJumpDuration = 0.9f;
    float playerPreviousJumpForce = 8.0f;
    float playerPreviousJumpDuration = 0.8f;
    /// The runner's flight objects ("DivineBroomStick", "BroomStick").
    engine::Ref<engine::GameObject> divineBroomstickObject;
    engine::Ref<engine::GameObject> broomstickObject;
    /// The motor's speed and gravity on the ground, kept by the first of the flights that are on
    /// and brought back by every landing.
    float playerPreviousSpeed = 0.0f;
    float playerPreviousGravity = 0.0f;
    /// The runner's position at the last magnet step, and the last runner-minus-coin vector.
    glm::vec3 playerPosition{0.0f};
    glm::vec3 directionOfTravel{0.0f};
    /// The run's item buttons.
    engine::Ref<engine::Button> featherButton;
    engine::Ref<engine::Button> gnutPeelButton;
    engine::Ref<engine::Button> superSandalsButton;
    engine::Ref<engine::Button> broomstickButton;
    engine::Ref<engine::Button> coconutButton;
    engine::Ref<engine::Button> furaButton;
    engine::Ref<engine::Button> calabashButton;
    /// Shown on the display but bound to no action.
    engine::Ref<engine::Button> phoenixFeatherButton;
    engine::Ref<engine::Button> divineBroomstickButton;

    // Hazards.

    /// Witch, arrow and lightning templates, and the last of each created.
    engine::TemplateRef witchPrefab;
    engine::TemplateRef arrowPrefab;
    engine::TemplateRef thunderPrefab;
    engine::Ref<engine::GameObject> witchClone;
    engine::Ref<engine::GameObject> arrowClone;
    engine::Ref<engine::GameObject> lightningClone;
    /// Lifetimes of the witch, the arrow and the lightning, in seconds.
    float witchExistenceDuration = 2.5f;
    float arrowExistenceDuration = 10.0f;
    float lightningExistenceDuration = 2.5f;
    /// How far ahead of the runner the witch and her arrow appear, and the arrow's height.
    float witchDistanceFromRunner = 30.0f;
    float arrowSpawnHeight = 1.5f;
    /// The falling tree's animation state machine, kept by `BreakTree`.
    engine::Ref<engine::Animator> anim;
    /// The monkey template and the last monkey created.
    engine::TemplateRef monkeyPrefab;
    engine::Ref<engine::GameObject> monkeyClone;
    /// Side marker of the monkey (+6 or -6), flipped before every monkey.
    float xDirectionOfMonkeySpawn = 6.0f;
    /// A monkey is due on the next frame.
    bool shouldSpawnMonkey = false;
    /// The thrown-coconut template and the last coconut thrown.
    engine::TemplateRef coconutPrefab;
    engine::Ref<engine::GameObject> coconutClone;
    /// The throw animation is under way.
    bool isThrowing = false;

    // Revive and pause-menu purchases.

    /// The two revive buttons.
    engine::Ref<engine::Button> buttonSaveMeCowry;
    engine::Ref<engine::Button> buttonSaveMeWatchAd;
    /// The advert revive button as the three-revive limit switches it off.
    engine::Ref<engine::Button> adButton;
    /// The limit has not yet switched `adButton` off in this scene.
    bool adButtonShouldBeDisabled = true;
    /// A revive reward arrived; the revive runs on the next frame.
    bool shouldRessurectPlayer = false;
    /// Reset at the start of run; read by no operation.
    int noOfADsWatched = 0;
    bool playerCannotWatchAd = false;
    bool watchAdButtonHasBeenPushed = false;
    /// The pause menu's four purchases.
    engine::Ref<engine::Button> pausePurchaseFeather;
    engine::Ref<engine::Button> pausePurchaseGnutPeel;
    engine::Ref<engine::Button> pausePurchaseSuperSandals;
    engine::Ref<engine::Button> pausePurchaseBroomstick;
    /// The purchase message panel, its text and its dismiss button.
    engine::Ref<engine::GameObject> purchaseSuccessPanel;
    engine::Ref<engine::Text> purchaseSuccessPanelText;
    engine::Ref<engine::Button> purchaseSuccessPanelDissmissBtn;

    // End of run: the request state of the record and high-score posts.

    bool isWorking = false;
    std::string responseText;
    std::string errorMessage;
    bool isWorkingHighScore = false;
    std::string responseTextHighScore;
    std::string errorMessageHighScore;
    /// The part of the run already settled into the profile by an earlier done press whose record
    /// post failed: a later done press (after a revive, perhaps) adds only what was earned since.
    int settledAsa = 0;
    int settledCoconuts = 0;
    /// The game-over panel's line about the record post (saving, or why saving failed).
    engine::Ref<engine::Text> gameOverMessageText;
    /// Coconuts picked up in this run, added to the profile's coconuts at the end of the run.
    int coconutsPickedUp = 0;

    /// Registers this controller (or drops this copy) and creates the selected runner.
    void Awake() override;
    /// The start of run: resets the counters, binds the buttons, finds the runner and the
    /// chaser, fires the start-of-run items and starts the score, witch and monkey schedules.
    void Start() override;
    /// The speed-level text, double taps, a pending revive, the pause, a due monkey and the
    /// advert-button limit.
    void Update() override;
    /// Runs the magnet while the feather is on.
    void FixedUpdate() override;
    /// Forgets the registration when this controller goes.
    void OnDestroy() override;

    /// The run's nominal state (`Start` throughout a run).
    GameState getGameState() const override { return gameState; }
    void setGameState(GameState state) { gameState = state; }
    /// Kept for the scenes; nothing reads it.
    bool getCanSwipe() const { return canSwipe; }
    void setCanSwipe(bool value) { canSwipe = value; }
    /// True when this is a bare controller made by `Instance` with no scene behind it.
    bool isBare() const { return bare; }

    /// Writes every counter text but the score.
    void UpdateScoresText();
    /// Clears the run's counters and copies the item counts from the profile.
    void ResetStats();
    /// Applies a hazard's hit: "rock", "arrow", "lightning" and "monkey" slow the runner and kill
    /// on a second hit within 6 s; "evil_pot" kills at once; anything else does nothing.
    void DoObstacleHit(std::string_view obstacleType) override;
    /// Ends the run: settles it into the profile, switches the power-ups off, starts the posts.
    void DoDone();
    /// Opens the pause menu (time stops on the next frame).
    void PauseGame();
    /// Closes the pause menu and runs time again.
    void ResumeGame();
    /// The pause menu's RESUME: closes the menu and counts 3, 2, 1 on the real clock before time
    /// runs again, so the runner is not dropped in front of a hurdle (ignored while counting).
    void ResumeWithCountdown();
    /// Seconds each number of the resume countdown shows.
    static constexpr double COUNTDOWN_STEP_SECONDS = 1.0;
    /// The resume countdown is under way.
    bool isCountingDown() const { return countingDown; }
    /// Scene data: the big number of the resume countdown (hidden otherwise).
    engine::Ref<engine::Text> resumeCountdownText;
    /// A window that loses the focus while the runner is alive and running (or counting down to
    /// run) comes back paused with the pause menu up; a dead runner's panel stays as it is.
    void OnApplicationPause(bool pauseStatus) override;
    /// Asks whether to quit.
    void GoHome();
    /// Leaves the run for the main menu without saving anything.
    void DoYesQuit();
    /// Drops the quit question.
    void DoNoQuit();
    /// Starts the run again.
    void DoPlayAgain();
    /// Returns `isPlayerMobile`.
    bool canPlayerMove() const { return isPlayerMobile; }
    /// The run's counters.
    int getSessionAsaCount() const { return sessionASACount; }
    int getSessionCoconutCount() const { return sessionCoconutCount; }
    int getSessionScoreCount() const { return sessionScoreCount; }
    /// Set or add to a counter, then refresh the texts.
    void SetAsaCount(int asaCount);
    void IncreaseAsaCount(int asaCount);
    void IncreaseCoconutCount(int coconutCount);
    void IncreaseLivesCount(int livesCount);
    /// Also logs "cowrieCount: " and the new count.
    void IncreaseCowrieCount(int cowrieCount);
    /// Do nothing; kept for the scenes.
    void SetStatus(std::string_view statusText);
    void Quit();
    void DoMonkeyAttack();

    /// Adds collected ASA (twice as much while the calabash is on).
    void DoASAPickup(int asaCount);
    /// Adds picked-up coconuts to the run's counter.
    void DoCoconutPickup(int coconutCount);
    /// Switch a power-up on (true) or off (false).
    void DoCalabashPickup(bool on);
    void DoFuraPickup(bool on);
    void DoFeatherPickup(bool on);
    void DoGroundnutPeelPickup(bool on);
    void DoKittoPickup(bool on);
    /// Switch a flight power-up on (true) or off (false).
    void ActivateBroomstick(bool on);
    void ActivateDivineBroomstick(bool on);
    void ActivatePhoenixFeather(bool on);
    /// The flags, for callers that prefer operations.
    bool isDivineBroomstickActive() const override { return divineBroomstickActive; }
    bool isPhoenixFeatherActive() const override { return phoenixFeatherActive; }
    bool isRunnerImmune() const override { return runnerIsImmune; }
    bool acceptsRunnerInput() const override { return isPlayerMobile; }

    /// Makes the scene's "Tree_3" fall, if there is one (a scene binding may call it).
    void BreakTree();

    /// Seconds a power-up stays on for an upgrade level: 5, plus 2 per level up to 4, plus 10
    /// from level 5; negative levels give no end (returned as a negative number).
    static float EffectDelay(float baseDuration, int upgradeLevel);

  private:
    void SpawnRunner();
    void DistanceTravelled();
    void DoPlayerHasDied();
    engine::Task PlayStartSounds();
    engine::Task HitCountdown();
    engine::Task ResumeCountdown(int run);
    void SetRunnerFallen(bool fallen);
    bool countingDown = false;
    int countdownRun = 0;
    void BindButtons();
    void StartOfRunItems();
    void SwitchEveryPowerUpOff();

    void CancelCalabashEffect();
    void CancelFuraEffect();
    void CancelFeatherEffect();
    void CancelGroundnutPeelEffect();
    void CancelKittokEffect();
    void CancelBroomstickEffect();
    void CancelDivineBroomstickEffect();
    void CancelPhoenixFeatherEffect();
    void DeactivateImmunity();
    void DisableFallingAnimation();
    void MagnetAsa();
    void ScheduleEnd(std::string_view cancelName, float baseDuration, int upgradeLevel);
    void CollectKittos();
    void ShowKittoMeshes(bool visible);
    void FindPlayerAnim();
    bool FlightOn() const;
    void KeepGroundMotion();
    void RestoreGroundMotion();
    void TakeOff(std::string_view broomName, engine::Ref<engine::GameObject>& broom,
                 float flightSpeed);
    void Land(const engine::Ref<engine::GameObject>& broom);
    void FlyOwnedDivineBroomstick();
    void UseItem(const RunPowerUp& powerUp);
    void Bind(const engine::Ref<engine::Button>& button, std::function<void(GameManager&)> action);

    void SpawnWitch();
    /// The x of the lane nearest to `x` (the three lanes are the motor's lane distance apart).
    float NearestLaneX(float x) const;
    void TriggerMonkeySpawn();
    void SpawnMonkey(glm::vec3 spawnLocation);
    void CoconutAttack();
    void SpawnCoconut();
    engine::Task PlayerThrowAnim(engine::Ref<engine::GameObject> thrower);
    void DestroyWitch();
    void DestroyArrow();
    void DestroyLightning();
    void DisableTreeAnim();

    void SaveMeWithCowrie();
    void SaveMeWatchOneAd();
    void RestorePlayerLife();
    void RessurectPlayer();
    void ComeBackToLife();
    void BuyAsa(int price, std::string_view product);
    void DismissPurchaseSuccessPanel();
    void ApplyAdvertButtonLimit();
    /// Greys out the revive buttons the player cannot use now (no cowrie, no advert loaded).
    void ShowReviveChoices();

    engine::Task UpdatePlayer(int callerId, std::string product);
    void GoToNextSceneAndUpdatePlayerDataFromDB(int callerId, const std::string& product);
    engine::Task UpdateHighScore();
    void FinishHighScoreUpdate();
    void SettleRun();

    GameState gameState = GameState::Start;
    bool canSwipe = false;
    bool bare = false;
};
