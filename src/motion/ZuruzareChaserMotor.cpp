/*
 * Update derives the speed from the runner, turns a pending lane request into a lane and writes
 * the position straight to the transform, while FixedUpdate moves the controller along the
 * `direction` Update left behind. An attack is a period marked by `isAttackingPlayer`:
 * attackPlayer sets it and schedules StopAttackAnim, and meanwhile Update pins the chaser behind
 * the runner.
 */
#include "motion/ZuruzareChaserMotor.h"

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "motion/PlayerMotor.h"
#include "motion/RunStatus.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"

namespace {

// The chaser's speed at the start of a run that opens with a flight.
constexpr float FLIGHT_START_SPEED = 10.0f;
// Must not exceed the size of `attackNames`, which is indexed with the drawn number without a
// check.
constexpr int ATTACK_COUNT = 9;

engine::Ref<PlayerMotor> FindRunnerMotor() {
    engine::GameObject* runner = engine::GameObject::FindWithTag("Player");
    return runner ? runner->GetComponent<PlayerMotor>() : nullptr;
}

}  // namespace

ZuruzareChaserMotor::ZuruzareChaserMotor() {
    RegisterCall("StopAttackAnim", &ZuruzareChaserMotor::StopAttackAnim);
}

void ZuruzareChaserMotor::Start() {
    anim = GetComponent<engine::Animator>();
    playerMotor = FindRunnerMotor();
    const RunStatus* run = RunStatus::Current();
    if (run && (run->isDivineBroomstickActive() || run->isPhoenixFeatherActive())) {
        zuruzareSpeed = FLIGHT_START_SPEED;
    } else if (PlayerMotor* motor = playerMotor.get()) {
        zuruzareSpeed = motor->getPlayerSpeed();
    }
    characterController = GetComponent<engine::CharacterController>();
    glm::vec3 position = transform().position();
    transform().setPosition({position.x, position.y, position.z - START_SETBACK});
}

void ZuruzareChaserMotor::Update() {
    playerMotor = FindRunnerMotor();
    PlayerMotor* motor = playerMotor.get();
    // A runner at 12 gives a chaser at 11. This replaces any speed set elsewhere whenever a motor
    // is found; without one the last speed stays.
    if (motor) zuruzareSpeed = motor->getPlayerSpeed() - 1.0f;
    direction.z = zuruzareSpeed;

    if (moveDirection == "left") {
        // Lanes run from 0 to 2. "left" in lane 0 changes nothing but is still used up, since a
        // request left standing would shift the chaser again on the next frame.
        if (desiredLane != 0) --desiredLane;
        moveDirection = "neither";
    } else if (moveDirection == "right") {
        if (desiredLane != 2) ++desiredLane;
        moveDirection = "neither";
    }

    glm::vec3 position = transform().position();
    if (isAttackingPlayer && motor) {
        // With the runner at z 100 the chaser is put at 94.5, on every frame of the attack,
        // whatever FixedUpdate moved it by.
        playerZpositionAttack = motor->transform().position().z - ATTACK_DISTANCE;
        position.z = playerZpositionAttack;
    }
    // Lanes 0, 1 and 2 give x = -1.6, 0 and 1.6; the change is a jump, not a slide.
    position.x = desiredLane == 0 ? -laneDistance : desiredLane == 2 ? laneDistance : 0.0f;
    transform().setPosition(position);
}

void ZuruzareChaserMotor::FixedUpdate() {
    if (engine::CharacterController* controller = characterController.get()) {
        controller->Move(direction * engine().time().fixedDeltaTime());
    }
}

void ZuruzareChaserMotor::SetChaserXPosition(float xPosition, std::string_view towards) {
    (void)xPosition;
    // There is one slot and no queue: a second request before the next Update replaces the first.
    moveDirection = std::string(towards);
}

void ZuruzareChaserMotor::attackPlayer(float oldPlayerSpeed) {
    (void)oldPlayerSpeed;
    engine().log().Write("Attack the player");
    runsupport::PlayEffect(&SoundController::PlayChaserAttackSound);
    engine().log().Write("Played sound");
    // A hit during an attack gets the sound but must stop here, or a new index would overwrite the
    // one StopAttackAnim needs to lower the right flag.
    if (isAttackingPlayer) return;
    isAttackingPlayer = true;
    currentPlayingAttackAnim = engine().random().Range(0, ATTACK_COUNT);
    if (engine::Animator* animator = anim.get())
        animator->SetBool(attackNames[currentPlayingAttackAnim], true);
    Invoke("StopAttackAnim", ATTACK_SECONDS);
}

void ZuruzareChaserMotor::StopAttackAnim() {
    if (engine::Animator* animator = anim.get())
        animator->SetBool(attackNames[currentPlayingAttackAnim], false);
    isAttackingPlayer = false;
}

void ZuruzareChaserMotor::IncreaseChaserSpeed() {
    zuruzareSpeed += 0.2f;
}
