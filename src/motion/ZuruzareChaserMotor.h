#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
class PlayerMotor;

/// The Zuruzare that chases the runner for the whole run: one unit per second slower than the
/// runner, in the lane the runner asked for half a second earlier, and, on every hit, closing up
/// behind the runner while one of nine attack animations plays.
class ZuruzareChaserMotor : public engine::Component {
  public:
    /// Seconds an attack lasts, and how far behind the runner the chaser holds meanwhile: far
    /// enough that, seen from the run's camera, the attacking chaser stays under the runner's feet
    /// and never hides the runner or the lane ahead.
    static constexpr float ATTACK_SECONDS = 1.7f;
    static constexpr float ATTACK_DISTANCE = 5.5f;
    /// How far back the chaser starts from its scene position.
    static constexpr float START_SETBACK = 4.0f;

    ZuruzareChaserMotor();

    /// Takes the runner's motor, its own animation state machine and character controller, sets
    /// its first speed and steps 4 units back.
    void Start() override;
    /// Follows the runner's speed, applies a pending lane request and places itself.
    void Update() override;
    /// Moves the character controller forward.
    void FixedUpdate() override;

    /// Stores the lane request "left" or "right" (the distance is not used).
    void SetChaserXPosition(float xPosition, std::string_view towards);
    /// Starts an attack (the argument is not used): the sound, and unless an attack is already
    /// playing, a random attack animation for 1.7 s with the chaser just behind the runner.
    void attackPlayer(float oldPlayerSpeed);
    /// Ends the attack animation.
    void StopAttackAnim();
    /// The chaser's forward speed.
    void setZuruzareSpeed(float recievedSpeed) { zuruzareSpeed = recievedSpeed; }
    float getZuruzareSpeed() const { return zuruzareSpeed; }
    /// Adds 0.2 to the chaser's speed (no operation of the game calls it).
    void IncreaseChaserSpeed();

    /// Read-only views for the autopilot and tests.
    int getDesiredLane() const { return desiredLane; }
    bool getIsAttackingPlayer() const { return isAttackingPlayer; }
    const std::string& getMoveDirection() const { return moveDirection; }
    int getCurrentPlayingAttackAnim() const { return currentPlayingAttackAnim; }
    /// The animation flags of the nine attacks.
    const std::array<std::string, 9>& getAttackNames() const { return attackNames; }

  private:
    engine::Ref<PlayerMotor> playerMotor;
    float zuruzareSpeed = 0.0f;
    float zuruzareMaxSpeed = 13.0f;
    int desiredLane = 1;
    float laneDistance = 1.6f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::CharacterController> characterController;
    glm::vec3 direction{0.0f};
    std::string moveDirection;
    std::array<std::string, 9> attackNames{
        "FirstAttack",      "SecondAttack",      "ThirdAttack",
        "FourthAttack",     "FirstStickAttack",  "SecondStickAttack",
        "ThirdStickAttack", "FourthStickAttack", "FifthStickAttack"};
    bool isAttackingPlayer = false;
    float playerZpositionAttack = 0.0f;
    int currentPlayingAttackAnim = 0;
};
