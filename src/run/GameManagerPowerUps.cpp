/*
 * Switches the run's timed effects on and off and spends the items that start them. An effect has
 * one method taking a bool: true raises its flag, changes the runner and books a cancel method by
 * name, and that cancel method calls back with false. The three flights also share stored ground
 * values: KeepGroundMotion saves speed and gravity before a flight flag goes up, and
 * RestoreGroundMotion puts them back after it is down. Several effects write the same
 * runnerIsImmune flag, where the last write counts. MagnetAsa stands apart and pulls coins one
 * step per call.
 */
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Constants.h"
#include "foundation/ItemKinds.h"
#include "foundation/PlayerData.h"
#include "motion/PlayerMotor.h"
#include "motion/RunSupport.h"
#include "run/GameManager.h"
#include "run/RunPowerUps.h"

using runsupport::Profile;
using runsupport::Show;

namespace {

constexpr float BROOMSTICK_LIFT = 8.0f;
constexpr float BROOMSTICK_CLIMB = 12.0f;
constexpr float FLIGHT_GRAVITY = 0.5f;
constexpr float FALLING_SECONDS = 1.3f;
constexpr float IMMUNITY_AFTER_FLIGHT = 5.0f;
constexpr float PHOENIX_ANIMATION_SPEED = 2.0f;
constexpr float MAGNET_REACH = 5.0f;
constexpr float MAGNET_SPEED = 15.0f;

// Goes along the straight line by maxStep, or right to the target when that is nearer. From the
// origin to (3, 4, 0), which is 5 away, a step of 1 gives (0.6, 0.8, 0). The zero test keeps the
// division below from seeing a length of 0.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    glm::vec3 gap = to - from;
    float distance = glm::length(gap);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + gap / distance * maxStep;
}

}  // namespace

// Each upgrade level adds 2 seconds up to level 5, where the extra stays at 10: with a base of 15,
// level 3 gives 21 and level 8 gives 25. A negative level gives -1, which ScheduleEnd reads as no
// timed end.
float GameManager::EffectDelay(float baseDuration, int upgradeLevel) {
    if (upgradeLevel < 0) return -1.0f;
    if (upgradeLevel >= 5) return baseDuration + 10.0f;
    return baseDuration + 2.0f * static_cast<float>(upgradeLevel);
}

// The cancel method is booked by name, so the text passed in has to match it exactly, including
// the spelling of CancelKittokEffect. With a negative delay nothing is booked and the effect stays
// on until something else ends it.
void GameManager::ScheduleEnd(std::string_view cancelName, float baseDuration, int upgradeLevel) {
    float delay = EffectDelay(baseDuration, upgradeLevel);
    if (delay >= 0.0f) Invoke(cancelName, delay);
}

void GameManager::FindPlayerAnim() {
    if (playerAnim) return;
    if (engine::GameObject* runner = playerObject.get())
        playerAnim = runner->GetComponentInChildren<engine::Animator>();
}

void GameManager::DoASAPickup(int asaCount) {
    // With the calabash active a pickup of 3 counts as 6. Only the session total grows here;
    // SettleRun moves it into the profile.
    sessionASACount += calabashActive ? 2 * asaCount : asaCount;
    UpdateScoresText();
}

void GameManager::DoCoconutPickup(int coconutCount) {
    sessionCoconutCount += coconutCount;
    // Counted apart from the session number, because CoconutAttack overwrites that one with the
    // profile's stock. SettleRun adds only this count to the profile.
    coconutsPickedUp += coconutCount;
    UpdateScoresText();
}

void GameManager::DoCalabashPickup(bool on) {
    if (on) {
        calabashActive = true;
        PlayerData* profile = Profile();
        // One pickup uses up the upgrade. The level has to be read before it is reset, or the
        // added seconds would be lost. Without a profile, level 0 applies and the effect lasts its
        // plain duration.
        ScheduleEnd("CancelCalabashEffect", calabashEffectDuration,
                    profile ? profile->getUpgradeLevelCalabash() : 0);
        if (profile) profile->setUpgradeLevelCalabash(0);
        Show(calabashMultiplierIndicator, true);
        engine().log().Write("calabash effect turned on");
    } else {
        calabashActive = false;
        engine().log().Write("calabash effect turned off");
        Show(calabashMultiplierIndicator, false);
    }
}

void GameManager::DoFuraPickup(bool on) {
    if (on) {
        furaActive = true;
        Invoke("CancelFuraEffect", furaEffectDuration);
        runnerIsImmune = true;
        engine().log().Write("fura effect turned on");
    } else {
        furaActive = false;
        runnerIsImmune = false;
        engine().log().Write("fura effect turned off");
    }
}

void GameManager::DoFeatherPickup(bool on) {
    if (on) {
        featherActive = true;
        PlayerData* profile = Profile();
        ScheduleEnd("CancelFeatherEffect", featherEffectDuration,
                    profile ? profile->getUpgradeLevelFeather() : 0);
        if (profile) profile->setUpgradeLevelFeather(0);
        engine().log().Write("feather effect turned on");
    } else {
        featherActive = false;
        engine().log().Write("feather effect turned off");
    }
}

void GameManager::DoGroundnutPeelPickup(bool on) {
    FindPlayerAnim();
    if (on) {
        groundnutPeelActive = true;
        Show(groundnutPeelObject, true);
        if (playerAnim) playerAnim->SetBool(Constants::START_SKATEBOARD, true);
        PlayerData* profile = Profile();
        ScheduleEnd("CancelGroundnutPeelEffect", groundnutPeelEffectDuration,
                    profile ? profile->getUpgradeLevelGroundnutpeel() : 0);
        runnerIsImmune = true;
        if (profile) profile->setUpgradeLevelGroundnutpeel(0);
        engine().log().Write("groundnut peel effect turned on");
    } else {
        groundnutPeelActive = false;
        Show(groundnutPeelObject, false);
        if (playerAnim) playerAnim->SetBool(Constants::START_SKATEBOARD, false);
        engine().log().Write("groundnut peel effect turned off");
        runnerIsImmune = false;
    }
}

// Looks for the sandals afresh at each call. The first one found is taken as left and the second
// as right; with fewer than two, the missing reference becomes null and ShowKittoMeshes skips it.
void GameManager::CollectKittos() {
    kittos.clear();
    for (engine::GameObject* palm : engine::GameObject::FindGameObjectsWithTag("Palms"))
        kittos.emplace_back(palm);
    kittoObjectLeft = kittos.size() > 0 ? kittos[0] : nullptr;
    kittoObjectRight = kittos.size() > 1 ? kittos[1] : nullptr;
    if (kittos.size() < 2) engine().log().Write("fewer than two sandal objects tagged Palms");
}

void GameManager::ShowKittoMeshes(bool visible) {
    for (const auto& sandal : {kittoObjectLeft, kittoObjectRight}) {
        engine::GameObject* object = sandal.get();
        if (!object) continue;
        for (engine::MeshRenderer* mesh :
             object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            mesh->setEnabled(visible);
        }
    }
}

void GameManager::DoKittoPickup(bool on) {
    CollectKittos();
    if (on) {
        kittoActive = true;
        if (playerMotor) {
            playerMotor->setPlayerJumpForce(kittoJumpForce);
            playerMotor->setPlayerJumpDuration(kittoJumpDuration);
        }
        ShowKittoMeshes(true);
        PlayerData* profile = Profile();
        ScheduleEnd("CancelKittokEffect", kittoEffectDuration,
                    profile ? profile->getUpgradeLevelSuperSandals() : 0);
        if (profile) profile->setUpgradeLevelSuperSandals(0);
        engine().log().Write("kitto effect turned on");
    } else {
        kittoActive = false;
        engine().log().Write("kitto effect turned off");
        if (playerMotor) {
            playerMotor->setPlayerJumpForce(playerPreviousJumpForce);
            playerMotor->setPlayerJumpDuration(playerPreviousJumpDuration);
        }
        ShowKittoMeshes(false);
    }
}

// KeepGroundMotion relies on this to tell ground values from flight values, so a new kind of
// flight needs its flag added here.
bool GameManager::FlightOn() const {
    return broomstickActive || divineBroomstickActive || phoenixFeatherActive;
}

void GameManager::KeepGroundMotion() {
    // A flight that starts during another keeps the values the first one kept: the motor runs at
    // flight values now, and a landing must not bring those back.
    if (!playerMotor || FlightOn()) return;
    playerPreviousSpeed = playerMotor->getPlayerSpeed();
    playerPreviousGravity = playerMotor->getGravity();
}

void GameManager::RestoreGroundMotion() {
    if (!playerMotor) return;
    playerMotor->setPlayerSpeed(playerPreviousSpeed);
    playerMotor->setGravity(playerPreviousGravity);
}

// Finds the broom under the runner and stores it through the reference, so that Land can hide the
// same object later. The runner is lifted 8 units at once, then given an upward direction of 12
// under a gravity of 0.5. Immunity goes up here but Land does not lower it: the cancel methods
// book that for 5 seconds after the flight.
void GameManager::TakeOff(std::string_view broomName, engine::Ref<engine::GameObject>& broom,
                          float flightSpeed) {
    engine::GameObject* runner = playerObject.get();
    broom = runner ? runsupport::FindDescendant(*runner, broomName) : nullptr;
    Show(broom, true);
    FindPlayerAnim();
    if (runner) runner->transform().Translate({0.0f, BROOMSTICK_LIFT, 0.0f});
    if (playerMotor) {
        playerMotor->setDirectionY(BROOMSTICK_CLIMB);
        playerMotor->setGravity(FLIGHT_GRAVITY);
        playerMotor->setPlayerSpeed(flightSpeed);
    }
    if (playerAnim) playerAnim->SetBool(Constants::START_PILOTING, true);
    runnerIsImmune = true;
}

void GameManager::Land(const engine::Ref<engine::GameObject>& broom) {
    RestoreGroundMotion();
    Show(broom, false);
    FindPlayerAnim();
    if (playerAnim) {
        playerAnim->SetBool(Constants::START_PILOTING, false);
        playerAnim->SetBool(Constants::START_FALLING_IDLE, true);
    }
    Invoke("DisableFallingAnimation", FALLING_SECONDS);
}

void GameManager::ActivateBroomstick(bool on) {
    if (on) {
        // Must come before the flag is raised: once broomstickActive is true, KeepGroundMotion
        // takes the runner to be flying and stores nothing, and the landing would bring back old
        // values.
        KeepGroundMotion();
        broomstickActive = true;
        isPlayerMobile = false;
        TakeOff("BroomStick", broomstickObject, BROOMSTICK_SPEED);
        PlayerData* profile = Profile();
        ScheduleEnd("CancelBroomstickEffect", broomstickEffectDuration,
                    profile ? profile->getUpgradeLevelBroomstick() : 0);
        engine().log().Write("broom stick effect turned on");
    } else {
        broomstickActive = false;
        isPlayerMobile = true;
        engine().log().Write("broom stick effect turned off");
        Land(broomstickObject);
    }
}

void GameManager::ActivateDivineBroomstick(bool on) {
    if (on) {
        KeepGroundMotion();
        divineBroomstickActive = true;
        TakeOff("DivineBroomStick", divineBroomstickObject, DIVINE_BROOMSTICK_SPEED);
        Invoke("CancelDivineBroomstickEffect", divineBroomstickEffectDuration);
        engine().log().Write("divine broom stick effect turned on");
    } else {
        divineBroomstickActive = false;
        engine().log().Write("divine broom stick effect turned off");
        Land(divineBroomstickObject);
    }
}

void GameManager::ActivatePhoenixFeather(bool on) {
    if (on) {
        KeepGroundMotion();
        phoenixFeatherActive = true;
        if (playerMotor) playerMotor->setPlayerSpeed(PHOENIX_FEATHER_SPEED);
        FindPlayerAnim();
        if (playerAnim) playerAnim->setSpeed(PHOENIX_ANIMATION_SPEED);
        runnerIsImmune = true;
        Invoke("CancelPhoenixFeatherEffect", phoenixFeatherEffectDuration);
        engine().log().Write("phoenix feather effect turned on");
        return;
    }
    phoenixFeatherActive = false;
    engine().log().Write("phoenix feather effect turned off");
    // This has to precede the broomstick that may follow. With the flag down, the motor back at
    // ground values and no other flight on, KeepGroundMotion then stores those values and not the
    // phoenix speed.
    RestoreGroundMotion();
    FindPlayerAnim();
    if (playerAnim) playerAnim->setSpeed(1.0f);
    FlyOwnedDivineBroomstick();
}

// Starts a flight if the profile owns a divine broomstick and takes one from the stock, so 2
// becomes 1; with none it only clears the flag. It runs at the start of a run and again when a
// phoenix feather ends.
void GameManager::FlyOwnedDivineBroomstick() {
    PlayerData* profile = Profile();
    if (!profile || profile->getNoOfDivineBroomstick() < 1) {
        divineBroomstickActive = false;
        return;
    }
    ActivateDivineBroomstick(true);
    profile->setNoOfDivineBroomstick(profile->getNoOfDivineBroomstick() - 1);
    divineBroomstickCount = profile->getNoOfDivineBroomstick();
    UpdateScoresText();
}

// A phoenix feather goes first, and the divine broomstick waits until
// ActivatePhoenixFeather(false) tries it as the feather runs out. With no feather the broomstick
// is tried at once.
void GameManager::StartOfRunItems() {
    PlayerData* profile = Profile();
    if (profile && profile->getNoOfPhoenixFeather() >= 1) {
        ActivatePhoenixFeather(true);
        profile->setNoOfPhoenixFeather(profile->getNoOfPhoenixFeather() - 1);
        phoenixFeatherCount = profile->getNoOfPhoenixFeather();
        UpdateScoresText();
        return;
    }
    phoenixFeatherActive = false;
    FlyOwnedDivineBroomstick();
}

// Serves different kinds of item through the member pointers in powerUp: activate is the effect
// method and displayCount the field that mirrors the stock. The stock is tested first, so using an
// item cannot take it below zero.
void GameManager::UseItem(const RunPowerUp& powerUp) {
    PlayerData* profile = Profile();
    if (!profile || CountOf(*profile, powerUp.kind) < 1) return;
    (this->*powerUp.activate)(true);
    AddToCountOf(*profile, powerUp.kind, -1);
    this->*powerUp.displayCount = CountOf(*profile, powerUp.kind);
    UpdateScoresText();
}

void GameManager::CancelCalabashEffect() {
    DoCalabashPickup(false);
}
void GameManager::CancelFuraEffect() {
    DoFuraPickup(false);
}
void GameManager::CancelFeatherEffect() {
    DoFeatherPickup(false);
}
void GameManager::CancelGroundnutPeelEffect() {
    DoGroundnutPeelPickup(false);
}
void GameManager::CancelKittokEffect() {
    DoKittoPickup(false);
}

// DoDone calls this directly when a run ends in flight, so landing and the delayed end of immunity
// are kept together here.
void GameManager::CancelBroomstickEffect() {
    ActivateBroomstick(false);
    Invoke("DeactivateImmunity", IMMUNITY_AFTER_FLIGHT);
}

void GameManager::CancelDivineBroomstickEffect() {
    ActivateDivineBroomstick(false);
    Invoke("DeactivateImmunity", IMMUNITY_AFTER_FLIGHT);
}

void GameManager::CancelPhoenixFeatherEffect() {
    ActivatePhoenixFeather(false);
    Invoke("DeactivateImmunity", IMMUNITY_AFTER_FLIGHT);
}

void GameManager::DeactivateImmunity() {
    runnerIsImmune = false;
}

void GameManager::DisableFallingAnimation() {
    FindPlayerAnim();
    if (playerAnim) playerAnim->SetBool(Constants::START_FALLING_IDLE, false);
}

void GameManager::MagnetAsa() {
    engine::GameObject* runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
    if (!runner) return;
    playerPosition = runner->transform().position();
    // The pull reaches 15 units a second only if this runs once per fixed step; a step of 0.02
    // seconds moves a coin 0.3 units.
    float step = MAGNET_SPEED * engine().time().fixedDeltaTime();
    for (engine::GameObject* coin : engine::GameObject::FindGameObjectsWithTag(Constants::ASATag)) {
        glm::vec3 coinAt = coin->transform().position();
        // Only the distance along z counts: a coin 4 ahead is pulled whatever its lane, one 5
        // ahead is not, and one behind gives a negative gap and is pulled too.
        if (coinAt.z - playerPosition.z >= MAGNET_REACH) continue;
        coin->transform().setPosition(MoveTowards(coinAt, playerPosition, step));
        directionOfTravel = playerPosition - coinAt;
    }
}
