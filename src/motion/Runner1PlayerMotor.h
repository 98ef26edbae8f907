#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
class Text;
}  // namespace engine
class ZuruzareChaserMotor;

/// A dormant rigid-body runner motor (no scene uses it): jump impulses, instant lane jumps of
/// 1.7 locked for 0.4 s, a speed that grows by 0.2 every 20 s, and the chaser told of each lane
/// change half a second late.
class Runner1PlayerMotor : public engine::Component {
  public:
    /// Seconds a lane change locks the controls.
    static constexpr double SLIDE_LOCK_SECONDS = 0.4;
    /// Sideways jump of a lane change.
    static constexpr float LANE_STEP = 1.7f;

    /// Read by no operation (scene data).
    engine::Ref<engine::Text> scoreText;
    /// Upward impulse of a jump.
    float jump_force = 20.0f;
    /// Tags of the objects that count as ground (the engine has no layers).
    std::vector<std::string> groundLayers;

    Runner1PlayerMotor();

    /// Finds the chaser, starts the speed increase and takes its animation state machine.
    void Awake() override;
    /// Takes its capsule volume and rigid body.
    void Start() override;
    /// Velocity, swipes, keys, jump and roll.
    void Update() override;
    /// Logs touches of ground obstacles.
    void OnTriggerEnter(engine::Collider& other) override;

    float getPlayerSpeed() const { return playerSpeed; }
    void setPlayerSpeed(float speed) { playerSpeed = speed; }
    float getPlayerHorizontalVel() const { return horizontalVel; }
    /// Lane 1 (left) to 3 (right), for tests.
    int getCurrentLane() const { return currentLane; }
    /// Adds 0.2 to the speed.
    void IncreasePlayerSpeedOverTime();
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
    /// An overlap test of the capsule's foot against the ground objects.
    bool isGrounded() const;

  protected:
    glm::vec2 m_StartingTouch{0.0f};
    bool m_IsSwiping = false;

  private:
    engine::Task stopSlide();
    engine::Task FollowPlayer(std::string towards);
    void Step(int towards);

    float animationDuration = 2.0f;
    int currentLane = 2;
    engine::Ref<engine::Animator> anim;
    bool isJumping = false;
    bool isRolling = false;
    float playerSpeed = 8.0f;
    float horizontalVel = 0.0f;
    float verticalVel = 0.0f;
    float playerJumpHeight = 10.0f;
    std::string controlLocked = "n";
    engine::Ref<ZuruzareChaserMotor> zuruzareChaserMotor;
    float gravity = -70.0f;
    engine::Ref<engine::CapsuleCollider> playerCollider;
    engine::Ref<engine::Rigidbody> playerRigidbody;
};
