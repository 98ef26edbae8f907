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

/// A dormant rigid-body runner motor (no scene uses it): a held Up Arrow lifts the runner, lane
/// changes are sideways slides of 4 units per second locked for 0.4 s, and there is no chaser.
class Runner2PlayerMotor : public engine::Component {
  public:
    /// Seconds a lane change slides and locks the controls, and the slide's sideways speed.
    static constexpr double SLIDE_LOCK_SECONDS = 0.4;
    static constexpr float SLIDE_SPEED = 4.0f;

    /// Read by no operation (scene data).
    engine::Ref<engine::Text> scoreText;

    Runner2PlayerMotor();

    /// Takes its animation state machine.
    void Awake() override;
    /// Velocity, swipes, keys, jump and roll.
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
    /// Starts a slide one lane left or right unless at the edge or locked.
    void MoveLeft();
    void MoveRight();

  protected:
    glm::vec2 m_StartingTouch{0.0f};
    bool m_IsSwiping = false;

  private:
    engine::Task stopSlide();
    void Slide(int towards);

    float animationDuration = 2.0f;
    int currentLane = 2;
    engine::Ref<engine::Animator> anim;
    bool isJumping = false;
    bool isRolling = false;
    float playerSpeed = 8.0f;
    float horizontalVel = 0.0f;
    float verticalVel = 0.0f;
    float playerJumpHeight = 5.0f;
    std::string controlLocked = "n";
};
