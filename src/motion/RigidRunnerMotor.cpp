/*
 * Runs each frame in a fixed order: velocity, input, jump, then roll. Subclasses supply the body,
 * the jump step and the lane change. MoveLeft and MoveRight decide whether a change is allowed,
 * and LockLaneChange blocks further ones until stopSlide unlocks the controls.
 */
#include "motion/RigidRunnerMotor.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "motion/PlainMotorInput.h"

void RigidRunnerMotor::Update() {
    if (engine::Rigidbody* body = Body())
        body->velocity = {horizontalVel, verticalVel, playerSpeed};
    ReadPlainMotorInput(*this, engine().input(), engine().application().screenWidth(),
                        m_StartingTouch, m_IsSwiping, isJumping, isRolling);
    engine::Animator* animator = anim.get();
    if (animator) animator->SetBool(Constants::START_JUMP, isJumping);
    if (isJumping) JumpStep();
    if (animator) animator->SetBool(Constants::START_ROLL, isRolling);
    if (isRolling)
        transform().Translate(transform().forward() * (playerSpeed * engine().time().deltaTime()));
}

void RigidRunnerMotor::StartMoving() {}

void RigidRunnerMotor::StopPlayerMovement() {
    playerSpeed = 0.0f;
}

void RigidRunnerMotor::Jump() {
    engine().log().Write("Jump");
    isJumping = true;
    isRolling = false;
}

void RigidRunnerMotor::Roll() {
    engine().log().Write("Roll");
    isJumping = false;
    isRolling = true;
}

void RigidRunnerMotor::MoveLeft() {
    if (currentLane > 1 && controlLocked == "n") ChangeLane(-1);
}

void RigidRunnerMotor::MoveRight() {
    if (currentLane <= 2 && controlLocked == "n") ChangeLane(1);
}

// Adds to the lane without a range check, so the limits tested in MoveLeft and MoveRight must hold
// first.
void RigidRunnerMotor::LockLaneChange(int towards) {
    StartCoroutine(stopSlide());
    currentLane += towards;
    controlLocked = "y";
}

engine::Task RigidRunnerMotor::stopSlide() {
    // Ending the slide together with the lock fixes its length: at a sideways speed of 4 for 0.4 s
    // the runner moves 1.6 units.
    co_await engine::WaitForSeconds{SLIDE_LOCK_SECONDS};
    horizontalVel = 0.0f;
    controlLocked = "n";
}
