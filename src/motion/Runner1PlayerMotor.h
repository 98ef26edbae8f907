#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"
#include "motion/RigidRunnerMotor.h"

namespace engine {
class CapsuleCollider;
}
class ZuruzareChaserMotor;

/// A dormant rigid-body runner motor (no scene uses it): jump impulses, instant lane jumps of 1.7,
/// a speed that grows by 0.2 every 20 s, and the chaser told of each lane change half a second
/// late.
class Runner1PlayerMotor : public RigidRunnerMotor {
  public:
    /// Sideways jump of a lane change.
    static constexpr float LANE_STEP = 1.7f;

    /// Upward impulse of a jump.
    float jump_force = 20.0f;
    /// Tags of the objects that count as ground (the engine has no layers).
    std::vector<std::string> groundLayers;

    Runner1PlayerMotor();

    /// Finds the chaser, starts the speed increase and takes its animation state machine.
    void Awake() override;
    /// Takes its capsule volume and rigid body.
    void Start() override;
    /// Logs touches of ground obstacles.
    void OnTriggerEnter(engine::Collider& other) override;

    void setPlayerSpeed(float speed) { playerSpeed = speed; }
    float getPlayerHorizontalVel() const { return horizontalVel; }
    /// Adds 0.2 to the speed.
    void IncreasePlayerSpeedOverTime();
    /// An overlap test of the capsule's foot against the ground objects.
    bool isGrounded() const;

  protected:
    engine::Rigidbody* Body() override;
    void JumpStep() override;
    void ChangeLane(int towards) override;

  private:
    engine::Task FollowPlayer(std::string towards);

    float playerJumpHeight = 10.0f;
    engine::Ref<ZuruzareChaserMotor> zuruzareChaserMotor;
    float gravity = -70.0f;
    engine::Ref<engine::CapsuleCollider> playerCollider;
    engine::Ref<engine::Rigidbody> playerRigidbody;
};
