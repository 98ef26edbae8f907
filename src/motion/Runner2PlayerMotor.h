#pragma once

#include "motion/RigidRunnerMotor.h"

/// A dormant rigid-body runner motor (no scene uses it): a held Up Arrow lifts the runner, lane
/// changes are sideways slides of 4 units per second locked for 0.4 s, and there is no chaser.
class Runner2PlayerMotor : public RigidRunnerMotor {
  public:
    /// Sideways speed of a lane change's slide.
    static constexpr float SLIDE_SPEED = 4.0f;

    /// Takes its animation state machine.
    void Awake() override;

  protected:
    engine::Rigidbody* Body() override;
    void JumpStep() override;
    void ChangeLane(int towards) override;

  private:
    float playerJumpHeight = 5.0f;
};
