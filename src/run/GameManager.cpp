/*
 * Runs one gameplay run from scene wake-up to quit or replay. Awake registers the controller and
 * creates the runner, Start then finds it by tag, zeroes the counters and starts the timed calls,
 * and Update carries out what other code has only flagged: a pause, a due monkey, a pending
 * revive. Hazards come in through DoObstacleHit, which slows the runner or ends in
 * DoPlayerHasDied. The pause and death flags are static and outlast a scene load, so ResetStats
 * has to clear them for each new run.
 */
#include "run/GameManager.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/DelegateHandler.h"
#include "foundation/ItemKinds.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "motion/PlayerMotor.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "motion/ZuruzareChaserMotor.h"
#include "run/RunPowerUps.h"

using runsupport::Profile;
using runsupport::SetText;
using runsupport::Show;

engine::Ref<GameManager> GameManager::instance;

namespace {

// The score step's rate when no runner motor is found (the motor's start speed).
constexpr float START_SPEED = 13.0f;
constexpr double HIT_WINDOW_SECONDS = 6.0;

// These types slow the runner and kill only on a repeat within the hit window. The evil pot is
// left out because it kills at once.
bool IsOrdinaryHit(std::string_view type) {
    return type == Constants::ROCK_OBSTACLE || type == Constants::ARROW_OBSTACLE ||
           type == Constants::LIGHTNING || type == Constants::MONKEY;
}

}  // namespace

GameManager::GameManager() {
    // Timed calls find their method by these strings, as InvokeRepeating("DistanceTravelled", ...)
    // does in Start. A renamed method needs the same string here and wherever it is scheduled.
    RegisterCall("DistanceTravelled", &GameManager::DistanceTravelled);
    RegisterCall("CancelCalabashEffect", &GameManager::CancelCalabashEffect);
    RegisterCall("CancelFuraEffect", &GameManager::CancelFuraEffect);
    RegisterCall("CancelFeatherEffect", &GameManager::CancelFeatherEffect);
    RegisterCall("CancelGroundnutPeelEffect", &GameManager::CancelGroundnutPeelEffect);
    RegisterCall("CancelKittokEffect", &GameManager::CancelKittokEffect);
    RegisterCall("CancelBroomstickEffect", &GameManager::CancelBroomstickEffect);
    RegisterCall("CancelDivineBroomstickEffect", &GameManager::CancelDivineBroomstickEffect);
    RegisterCall("CancelPhoenixFeatherEffect", &GameManager::CancelPhoenixFeatherEffect);
    RegisterCall("DeactivateImmunity", &GameManager::DeactivateImmunity);
    RegisterCall("DisableFallingAnimation", &GameManager::DisableFallingAnimation);
    RegisterCall("SpawnWitch", &GameManager::SpawnWitch);
    RegisterCall("TriggerMonkeySpawn", &GameManager::TriggerMonkeySpawn);
    RegisterCall("DestroyWitch", &GameManager::DestroyWitch);
    RegisterCall("DestroyArrow", &GameManager::DestroyArrow);
    RegisterCall("DestroyLightning", &GameManager::DestroyLightning);
    RegisterCall("DisableTreeAnim", &GameManager::DisableTreeAnim);
}

GameManager& GameManager::Instance() {
    if (GameManager* live = instance.get()) return *live;
    engine::Engine& core = engine::Engine::Current();
    GameManager* made = nullptr;
    core.Build([&](engine::Engine& e) {
        made = &e.CreateObject("GameManager").AddComponent<GameManager>();
        made->bare = true;
    });
    instance = made;
    Register(*made);
    return *made;
}

void GameManager::Awake() {
    if (bare) return;
    GameManager* registered = instance.get();
    if (registered && registered != this && registered->bare) {
        // A stray caller made a stand-in before the scene's controller woke; the real one takes
        // over.
        engine().Destroy(registered->gameObject());
        registered = nullptr;
    }
    if (!registered) {
        instance = this;
        Register(*this);
        // Power-up flags are class-wide; a run left through the quit or play-again path leaves them
        // as they were, and the chaser reads two of them before its first frame, so a new run
        // clears them here.
        SwitchPowerUpFlagsOff();
    } else if (registered != this) {
        setEnabled(false);
    }
    SpawnRunner();
}

void GameManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameManager::SpawnRunner() {
    PlayerData* profile = Profile();
    selectedRunner = profile ? profile->getSelectedRunner() : 0;
    engine::GameObject* parent = mPlayerObject.get();
    // The lower bound is tested before the cast, since a negative index would turn into a huge
    // unsigned one. With three templates, 0 to 2 pass, provided the slot is filled and the parent
    // object exists. Without a profile, runner 0 is used.
    if (selectedRunner < 0 || selectedRunner >= static_cast<int>(runnerPrefabs.size()) ||
        !runnerPrefabs[static_cast<std::size_t>(selectedRunner)] || !parent) {
        engine().log().Write(fmt::format("no runner template for runner {}", selectedRunner));
        return;
    }
    engine().Instantiate(*runnerPrefabs[static_cast<std::size_t>(selectedRunner)],
                         parent->transform());
}

void GameManager::Start() {
    if (bare) return;
    engine().settings().SetInt("LifeSaves", 0);
    DelegateHandler::Restore.Subscribe(*this, [this] { RestorePlayerLife(); });
    ResetStats();
    isPlayerMobile = true;
    BindButtons();

    // The lookup by tag relies on Awake having created the runner already. Either result may be
    // null, so later code tests both motors before using them.
    engine::GameObject* runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
    engine::GameObject* chaser = engine::GameObject::FindWithTag("Chaser");
    playerMotor = runner ? runner->GetComponent<PlayerMotor>() : nullptr;
    zuruzareChaserMotor = chaser ? chaser->GetComponent<ZuruzareChaserMotor>() : nullptr;
    playerObject = runner;
    if (!runner) engine().log().Write("no runner tagged Player in the scene");

    StartCoroutine(PlayStartSounds());
    float stepSpeed = playerMotor ? playerMotor->getPlayerSpeed() : START_SPEED;
    // Keeps the division below from using a zero or negative speed.
    if (stepSpeed <= 0.0f) stepSpeed = START_SPEED;
    // One point is added per call, so a start speed of 13 gives a call about every 0.077 s, or 13
    // points a second. The interval is worked out once, from the speed at this moment.
    InvokeRepeating("DistanceTravelled", 0.0f, 1.0f / stepSpeed);

    if (runner) {
        groundnutPeelObject =
            runsupport::FindDescendant(*runner, Constants::GroundnutPealPlayerAttTag);
    }
    StartOfRunItems();
    // The first witch is due after 30 s and then every 30 s. Monkeys are due at 25 s, 65 s, 105 s
    // and so on.
    InvokeRepeating("SpawnWitch", 30.0f, 30.0f);
    InvokeRepeating("TriggerMonkeySpawn", 25.0f, 40.0f);
}

void GameManager::Update() {
    if (bare) return;
    if (playerMotor)
        SetText(playerSpeedLevel, fmt::format("x{}", playerMotor->getPlayerSpeedLevel()));
    for (const engine::Touch& touch : engine().input().touches()) {
        // Testing for the Began phase makes the throw happen once, as the second tap lands, and
        // not on each frame the finger stays down.
        if (touch.phase == engine::TouchPhase::Began && touch.tapCount == 2) {
            engine().log().Write("Double Tap");
            CoconutAttack();
        }
    }
    if (shouldRessurectPlayer) {
        // The flag is cleared before the call, so one reward gives one revive.
        shouldRessurectPlayer = false;
        RessurectPlayer();
    }
    // Time is stopped again on each frame while the menu is open. Code that wants time to run must
    // clear gamePaused first, or the next frame undoes it.
    if (gamePaused) engine().time().setTimeScale(0.0f);
    if (shouldSpawnMonkey) {
        // The marker starts at 6, so the first monkey gets -6, the next 6, and so on.
        xDirectionOfMonkeySpawn = -xDirectionOfMonkeySpawn;
        glm::vec3 runnerAt = playerObject ? playerObject->transform().position() : glm::vec3(0.0f);
        SpawnMonkey(runnerAt + glm::vec3(runnerAt.x, 3.0f, 50.0f));
    }
    ApplyAdvertButtonLimit();
    ShowReviveChoices();
}

void GameManager::FixedUpdate() {
    if (bare) return;
    if (featherActive) MagnetAsa();
}

void GameManager::DistanceTravelled() {
    // The repeating call is not cancelled by a pause or a death; its ticks are simply not counted.
    if (gamePaused || playerHasDied) return;
    ++sessionScoreCount;
    // Pads the score to seven digits: 42 shows as 0000042.
    SetText(scoreText, fmt::format("{:07d}", sessionScoreCount));
}

void GameManager::UpdateScoresText() {
    SetText(livesText, std::to_string(sessionLivesCount));
    SetText(ASAText, std::to_string(sessionASACount));
    SetText(coconutText, std::to_string(sessionCoconutCount));
    // Each table entry holds member pointers to its text and its counter, so an item added to the
    // table is displayed without a change here.
    for (const RunPowerUp& powerUp : RunPowerUps())
        SetText(this->*powerUp.countText, std::to_string(this->*powerUp.displayCount));
    SetText(playerRankText, "#" + std::to_string(playerRank));
    // Throws take the profile's coconuts; those picked up in this run join them when it ends.
    PlayerData* profile = Profile();
    SetText(coconutItemText, std::to_string(profile ? profile->getNoOfCoconut() : 0));
}

// Runs from Start and from DoPlayAgain. The texts are refreshed last, so that they show the counts
// just copied from the profile.
void GameManager::ResetStats() {
    if (engine::Button* button = adButton.get()) {
        button->setInteractable(true);
        button->gameObject().SetActive(true);
    }
    sessionCowrieCount = sessionScoreCount = sessionASACount = sessionLivesCount =
        sessionCoconutCount = 0;
    noOfADsWatched = 0;
    coconutsPickedUp = 0;
    // The settled amounts are measured against the session counters and must return to zero with
    // them. A leftover 50 would count as already paid out of the new run's ASA.
    settledAsa = settledCoconuts = 0;
    playerHasDied = false;
    gamePaused = false;
    // Without a profile the item counts, cowries and rank keep the values they had.
    if (PlayerData* profile = Profile()) {
        profile->setSessionAsaCount(0);
        profile->setSessionScoreCount(0);
        profile->setSessionCoconutCount(0);
        for (const RunPowerUp& powerUp : RunPowerUps())
            this->*powerUp.displayCount = CountOf(*profile, powerUp.kind);
        cowriesCount = profile->getNoOfCowrie();
        playerRank = profile->getPlayerRank();
    }
    UpdateScoresText();
}

void GameManager::DoObstacleHit(std::string_view obstacleType) {
    if (IsOrdinaryHit(obstacleType)) {
        float oldSpeed = playerMotor ? playerMotor->getPlayerSpeed() : 0.0f;
        float slowed = oldSpeed - PLAYER_SPEED_REDUCTION;
        // The hit slows the runner only if the result stays at or above the base speed: 13 becomes
        // 11, but 7.5 stays 7.5 because 5.5 is under 6. The chaser is slowed only along with the
        // runner, by the same amount.
        if (playerMotor && slowed >= PLAYER_BASE_SPEED) {
            playerMotor->setPlayerSpeed(slowed);
            if (zuruzareChaserMotor) {
                zuruzareChaserMotor->setZuruzareSpeed(zuruzareChaserMotor->getZuruzareSpeed() -
                                                      PLAYER_SPEED_REDUCTION);
            }
        }
        // The chaser is given the runner's speed from before the slow-down.
        if (zuruzareChaserMotor) zuruzareChaserMotor->attackPlayer(oldSpeed);
        // This reads what earlier hits left, before the present one is counted. Hits at 0 s and 4
        // s kill, as the second finds a count of 1 and the flag set. With hits at 0 s and 7 s the
        // countdown has cleared both, and the runner lives.
        if (playerHitCount >= 1 && playerHasBeenHitOnce) {
            DoPlayerHasDied();
            engine().log().Write("runner has died");
        }
        playerHasBeenHitOnce = true;
        ++playerHitCount;
        // A fatal hit starts a countdown too, so each increment of playerHitCount has its matching
        // decrement.
        StartCoroutine(HitCountdown());
    } else if (obstacleType == Constants::EVIL_POT) {
        DoPlayerHasDied();
        engine().log().Write("runner has died");
    }
}

engine::Task GameManager::HitCountdown() {
    co_await engine::WaitForSeconds{HIT_WINDOW_SECONDS};
    playerHasBeenHitOnce = false;
    --playerHitCount;
}

void GameManager::DoPlayerHasDied() {
    isPlayerMobile = false;
    playerHasDied = true;
    // Time stops here directly, without gamePaused, so the pause menu's state is not involved. The
    // score stops through playerHasDied.
    engine().time().setTimeScale(0.0f);
    // Removes a message left from an earlier attempt to save the run.
    SetText(gameOverMessageText, "");
    Show(gameOverPanel, true);
    SetRunnerFallen(true);
}

void GameManager::PauseGame() {
    // A countdown under way gives way to the menu again.
    ++countdownRun;
    countingDown = false;
    if (resumeCountdownText) resumeCountdownText->gameObject().SetActive(false);
    // Only the flag is set here; Update stops time when it next runs.
    gamePaused = true;
    Show(pausePanel, true);
    isPlayerMobile = false;
}

void GameManager::ResumeGame() {
    // Has to be cleared along with restarting time, because Update sets the time scale back to 0
    // while it is true.
    gamePaused = false;
    Show(pausePanel, false);
    engine().time().setTimeScale(1.0f);
    isPlayerMobile = true;
}

void GameManager::GoHome() {
    Show(sureToQuitPanel, true);
}

void GameManager::DoNoQuit() {
    Show(sureToQuitPanel, false);
}

void GameManager::DoYesQuit() {
    // The flag is static and would otherwise still be set after the main menu has loaded.
    gamePaused = false;
    Show(sureToQuitPanel, false);
    engine().time().setTimeScale(1.0f);
    if (SoundController* sound = SoundController::instance.get()) sound->StopGameplaySound();
    engine().scenes().LoadScene(SceneNames::MAIN_MENU_SCENE);
}

void GameManager::DoPlayAgain() {
    // Clears the static pause and death flags before the load; the new scene's Start calls it
    // again on its own controller.
    ResetStats();
    // Play again may be pressed while time is stopped (dead or paused); the new run needs it
    // running.
    engine().time().setTimeScale(1.0f);
    engine().scenes().LoadScene(SceneNames::GAMEPLAY_SCENE);
}

engine::Task GameManager::PlayStartSounds() {
    runsupport::PlayEffect(&SoundController::PlayGameplayStartSound);
    // Gives the start sound half a second before the gameplay sound is asked for.
    co_await engine::WaitForSeconds{0.5};
    runsupport::PlayEffect(&SoundController::PlayGameplaySound);
}

void GameManager::SetAsaCount(int asaCount) {
    sessionASACount = asaCount;
    UpdateScoresText();
}

void GameManager::IncreaseAsaCount(int asaCount) {
    // The amount is not range-checked, so a negative one lowers the count.
    sessionASACount += asaCount;
    UpdateScoresText();
}

void GameManager::IncreaseCoconutCount(int coconutCount) {
    // Changes the displayed session count only; coconutsPickedUp, the amount that joins the
    // profile at the end of the run, is not touched here.
    sessionCoconutCount += coconutCount;
    UpdateScoresText();
}

void GameManager::IncreaseLivesCount(int livesCount) {
    sessionLivesCount += livesCount;
    UpdateScoresText();
}

void GameManager::IncreaseCowrieCount(int cowrieCount) {
    sessionCowrieCount += cowrieCount;
    UpdateScoresText();
    engine().log().Write(fmt::format("cowrieCount: {}", sessionCowrieCount));
}

void GameManager::SetStatus(std::string_view) {}

void GameManager::Quit() {}

void GameManager::DoMonkeyAttack() {}

void GameManager::Bind(const engine::Ref<engine::Button>& button,
                       std::function<void(GameManager&)> action) {
    engine::Button* target = button.get();
    if (!target) return;
    // The listener holds a Ref and looks it up at each press, so a button that outlives the
    // controller does nothing.
    target->AddListener([self = engine::Ref<GameManager>(this), action = std::move(action)] {
        if (GameManager* live = self.get()) action(*live);
    });
}

void GameManager::BindButtons() {
    Bind(buttonSaveMeCowry, [](GameManager& run) { run.SaveMeWithCowrie(); });
    Bind(buttonSaveMeWatchAd, [](GameManager& run) { run.SaveMeWatchOneAd(); });
    Bind(pausePurchaseFeather, [](GameManager& run) { run.BuyAsa(SEVEN_HUNDRED_FIFTY, FEATHER); });
    Bind(pausePurchaseGnutPeel, [](GameManager& run) { run.BuyAsa(FOUR_HUNDRED, GNUTPEEL); });
    Bind(pausePurchaseSuperSandals,
         [](GameManager& run) { run.BuyAsa(SEVEN_HUNDRED_FIFTY, SUPERSANDALS); });
    Bind(pausePurchaseBroomstick,
         [](GameManager& run) { run.BuyAsa(SEVEN_HUNDRED_FIFTY, BROOMSTICK); });
    Bind(purchaseSuccessPanelDissmissBtn,
         [](GameManager& run) { run.DismissPurchaseSuccessPanel(); });
    // The listener keeps a reference to the table entry, not a copy, so the table must live as
    // long as the buttons. Entries with a null button pointer are display-only and get no
    // listener.
    for (const RunPowerUp& powerUp : RunPowerUps()) {
        if (powerUp.button)
            Bind(this->*powerUp.button, [&powerUp](GameManager& run) { run.UseItem(powerUp); });
    }
    // The same throw as a double tap in Update.
    Bind(coconutButton, [](GameManager& run) { run.CoconutAttack(); });
}
