#include "motion/Runner2PlayerMotor.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"

void Runner2PlayerMotor::Awake() {
    anim = GetComponent<engine::Animator>();
}

// This motor keeps no reference to a rigid body, so it drives whichever its object carries.
engine::Rigidbody* Runner2PlayerMotor::Body() {
    return GetComponent<engine::Rigidbody>();
}

void Runner2PlayerMotor::JumpStep() {
    float dt = engine().time().deltaTime();
    transform().Translate(transform().rotation() *
                          glm::vec3(0.0f, playerJumpHeight * dt, playerSpeed * dt));
}

void Runner2PlayerMotor::ChangeLane(int towards) {
    horizontalVel = SLIDE_SPEED * static_cast<float>(towards);
    LockLaneChange(towards);
}
