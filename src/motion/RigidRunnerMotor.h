#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class Animator;
class Rigidbody;
class Text;
}  // namespace engine

/// What the dormant rigid-body runner motors (`Runner1PlayerMotor`, `Runner2PlayerMotor`,
/// `Runner3PlayerMotor`) have in common: lanes 1 to 3, jump and roll requests of one frame,
/// ungated swipes and arrow keys, and lane changes locked for 0.4 s. No scene uses them.
class RigidRunnerMotor : public engine::Component {
  public:
    /// Seconds a lane change locks the controls.
    static constexpr double SLIDE_LOCK_SECONDS = 0.4;

    /// Read by no operation (scene data).
    engine::Ref<engine::Text> scoreText;

    /// Velocity, swipes, keys, then the jump and the roll of this frame.
    void Update() override;

    float getPlayerSpeed() const { return playerSpeed; }
    /// Lane 1 (left) to 3 (right), and the sideways velocity, for tests.
    int getCurrentLane() const { return currentLane; }
    float getHorizontalVel() const { return horizontalVel; }
    /// Does nothing.
    void StartMoving();
    /// Stops the forward movement.
    void StopPlayerMovement();
    /// This frame's jump and roll requests (the keys overwrite them every frame).
    void Jump();
    void Roll();
    /// One lane left or right unless at the edge or locked.
    void MoveLeft();
    void MoveRight();

  protected:
    /// The rigid body whose velocity the motor sets every frame (null: none).
    virtual engine::Rigidbody* Body() = 0;
    /// This frame's jump movement, the motor's own way.
    virtual void JumpStep() = 0;
    /// The lane change the motor's own way (`towards` is -1 or +1), once it is allowed; each calls
    /// `LockLaneChange`.
    virtual void ChangeLane(int towards) = 0;
    /// Takes the lane and locks the controls for 0.4 s.
    void LockLaneChange(int towards);

    glm::vec2 m_StartingTouch{0.0f};
    bool m_IsSwiping = false;
    float animationDuration = 2.0f;
    int currentLane = 2;
    engine::Ref<engine::Animator> anim;
    bool isJumping = false;
    bool isRolling = false;
    float playerSpeed = 8.0f;
    float horizontalVel = 0.0f;
    float verticalVel = 0.0f;
    std::string controlLocked = "n";

  private:
    engine::Task stopSlide();
};
