#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
class ZuruzareChaserMotor;

/// The runner's motor: reads swipes and arrow keys, changes between the three lanes, jumps and
/// rolls, speeds up slowly towards its top speed, groups the speed into levels, keeps the runner
/// under the height ceiling and tells the chaser of every lane change half a second late.
/// Power-ups and hits change the runner's movement only through the accessors below.
class PlayerMotor : public engine::Component {
  public:
    /// Capsule shapes of the runner's character controller while standing and while rolling.
    static constexpr glm::vec3 STANDING_CENTER{0.0f, 1.09f, 0.0f};
    static constexpr float STANDING_HEIGHT = 2.32f;
    static constexpr glm::vec3 ROLLING_CENTER{0.0f, 0.49f, 0.0f};
    static constexpr float ROLLING_HEIGHT = 1.06f;
    /// The runner is never higher than this.
    static constexpr float HEIGHT_CEILING = 4.0f;
    /// Seconds a roll lasts, a lean lasts, and the chaser waits before copying a lane change.
    static constexpr double ROLL_SECONDS = 0.9;
    static constexpr double LEAN_SECONDS = 0.2;
    static constexpr double FOLLOW_DELAY = 0.5;
    /// Degrees the runner turns while leaning into a lane change.
    static constexpr float LEAN_DEGREES = 25.0f;

    PlayerMotor();

    /// Finds the chaser's motor (object tagged "Chaser").
    void Awake() override;
    /// Takes the character controller and the runner model's animation state machine.
    void Start() override;
    /// Acceleration, speed level, gravity, keys, swipes and sideways steering.
    void Update() override;
    /// Moves the character controller and applies the height ceiling.
    void FixedUpdate() override;

    /// Forward speed, units per second.
    void setPlayerSpeed(float speed) { playerSpeed = speed; }
    float getPlayerSpeed() const { return playerSpeed; }
    /// Vertical velocity given at the start of a jump.
    void setPlayerJumpForce(float force) { jumpForce = force; }
    float getPlayerJumpForce() const { return jumpForce; }
    /// Seconds a jump counts as in progress.
    void setPlayerJumpDuration(float jumpDur) { jumpDuration = jumpDur; }
    float getPlayerJumpDuration() const { return jumpDuration; }
    /// Vertical acceleration.
    void setGravity(float value) { gravity = value; }
    float getGravity() const { return gravity; }
    /// The vertical component of the runner's velocity.
    void setDirectionY(float directiony) { direction.y = directiony; }
    float getDirectionY() const { return direction.y; }
    /// The current speed level, 1 to 6.
    int getPlayerSpeedLevel() const { return playerSpeedLevel; }

    /// Read-only views of the motor's state, for the autopilot and tests.
    int getDesiredLane() const { return desiredLane; }
    bool getIsJumping() const { return isJumping; }
    bool getIsRolling() const { return isRolling; }
    bool getIsStrafingRight() const { return isStrafingRight; }
    bool getIsStrafingLeft() const { return isStrafingLeft; }
    glm::vec3 getDirection() const { return direction; }
    float getLaneDistance() const { return laneDistance; }
    /// True when the character controller last stood on the ground.
    bool isGrounded() const;

    /// Entry points for animation events and scene controls.
    void StartRunning();
    void StopRunning();
    void IncreasePlayerSpeedOverTime();
    void StopJump();

    /// True while the divine broomstick flies (the one power-up that blocks input).
    bool isAnyPowerUpActive() const;
    /// Recomputes the speed level from `speed`.
    void SetPlayerSpeedLevel(float speed);
    /// Moves the wanted lane one to the right (or left), never beyond the outer lanes.
    void MoveLane(bool goingRight);

    /// The jump, roll and lean tasks (the motor starts them on itself).
    engine::Task Jump();
    engine::Task Roll();
    engine::Task StrafeRight();
    engine::Task StrafeLeft();
    /// After half a second, hands the chaser the lane change "left" or "right".
    engine::Task FollowPlayer(std::string towards);

    /// The rolling and standing capsule shapes.
    void ReducePlayerCollider();
    void IncreasePlayerCollider();

  protected:
    /// Screen position where the current touch began.
    glm::vec2 m_StartingTouch{0.0f};
    /// A touch has begun and no swipe has been recognised for it yet.
    bool m_IsSwiping = false;

  private:
    void ReadKeys();
    void ReadTouch();
    void ChangeLane(bool goingRight, bool leanEvenIfLeaning);
    void PlaySwipeSound() const;
    engine::Task Lean(bool right);

    engine::Ref<engine::CharacterController> characterController;
    glm::vec3 direction{0.0f};
    float playerSpeed = 13.0f;
    float playerMaxSpeed = 35.0f;
    float jumpForce = 8.0f;
    float gravity = -20.0f;
    float jumpDuration = 0.8f;
    bool isJumping = false;
    bool isRolling = false;
    int desiredLane = 1;
    float laneDistance = 1.6f;
    engine::Ref<ZuruzareChaserMotor> zuruzareChaserMotor;
    engine::Ref<engine::Animator> anim;
    int playerSpeedLevel = 1;
    float speedLevel1 = 18.0f;
    float speedLevel2 = 23.0f;
    float speedLevel3 = 28.0f;
    float speedLevel4 = 33.0f;
    float speedLevel5 = 35.0f;
    bool isStrafingRight = false;
    bool isStrafingLeft = false;
};
