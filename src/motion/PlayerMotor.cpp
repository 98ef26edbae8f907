/*
 * Turns keys and swipes into a wanted lane, a vertical velocity and timed poses, then moves the
 * character controller by the result. `Update` rebuilds the forward and sideways parts of
 * `direction` every frame and adds gravity to its vertical part; `FixedUpdate` spends that
 * velocity at the physics rate. Jumps, rolls, leans and the chaser's delayed copy run as
 * coroutines beside this loop and share the state flags with it. `Start` must have taken the
 * controller first, since without it nothing counts as grounded and nothing moves.
 */
#include "motion/PlayerMotor.h"

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/RunStatus.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "motion/SwipeReader.h"
#include "motion/ZuruzareChaserMotor.h"

namespace {

// Units per second gained each second: from 13 to the top speed of 35 takes about 220 s.
constexpr float ACCELERATION = 0.1f;
// The steering gain: the runner closes its gap to the lane centre with a time constant of 1/12 s.
constexpr float STEERING_GAIN = 12.0f;
constexpr float ROLL_PLAYBACK_SPEED = 1.5f;

// Without a run controller nothing holds the runner back.
bool RunTakesInput() {
    const RunStatus* run = RunStatus::Current();
    return !run || run->acceptsRunnerInput();
}

}  // namespace

PlayerMotor::PlayerMotor() = default;

void PlayerMotor::Awake() {
    // A scene without a chaser leaves the reference empty, and `FollowPlayer` then does nothing
    // after its wait.
    if (engine::GameObject* chaser = engine::GameObject::FindWithTag("Chaser")) {
        zuruzareChaserMotor = chaser->GetComponent<ZuruzareChaserMotor>();
    }
}

void PlayerMotor::Start() {
    characterController = GetComponent<engine::CharacterController>();
    anim = GetComponentInChildren<engine::Animator>();
}

void PlayerMotor::Update() {
    float dt = engine().time().deltaTime();
    // Only acceleration stops at the top speed; a speed set above it from outside is not pulled
    // back.
    if (playerSpeed < playerMaxSpeed) playerSpeed += ACCELERATION * dt;
    SetPlayerSpeedLevel(playerSpeed);
    direction.z = playerSpeed;
    direction.y += gravity * dt;

    ReadKeys();
    ReadTouch();

    // Lanes 0, 1 and 2 lie at x = -1.6, 0 and 1.6 with the default lane distance.
    float targetX = desiredLane == 0 ? -laneDistance : desiredLane == 2 ? laneDistance : 0.0f;
    // Below 12 the gain equals the forward speed, so a stopped runner does not slide sideways. At
    // speed 13, a runner at x = 0 heading for 1.6 starts at 1.6 * 12 = 19.2 units per second and
    // slows as the gap closes.
    float gain = playerSpeed > STEERING_GAIN ? STEERING_GAIN : playerSpeed;
    direction.x = (targetX - transform().position().x) * gain;
}

void PlayerMotor::FixedUpdate() {
    if (engine::CharacterController* controller = characterController.get()) {
        controller->Move(direction * engine().time().fixedDeltaTime());
    }
    glm::vec3 position = transform().position();
    // Only the position is cut back; the vertical velocity stays, so gravity still has to end the
    // climb.
    if (position.y > HEIGHT_CEILING)
        transform().setPosition({position.x, HEIGHT_CEILING, position.z});
}

bool PlayerMotor::isGrounded() const {
    const engine::CharacterController* controller = characterController.get();
    return controller && controller->isGrounded();
}

void PlayerMotor::ReadKeys() {
    const engine::Input& input = engine().input();
    if (isAnyPowerUpActive() || !RunTakesInput()) return;
    if (input.GetKeyDown(engine::Key::RightArrow)) {
        ChangeLane(true, true);
        PlaySwipeSound();
    }
    if (input.GetKeyDown(engine::Key::LeftArrow)) {
        ChangeLane(false, true);
        PlaySwipeSound();
    }
    // Lane keys are handled before this test, so lanes can change in mid-air while jumps and rolls
    // need the ground.
    if (!isGrounded()) return;
    if (input.GetKeyDown(engine::Key::UpArrow)) {
        StartCoroutine(Jump());
        PlaySwipeSound();
    }
    if (input.GetKeyDown(engine::Key::DownArrow) && !isRolling) {
        StartCoroutine(Roll());
        PlaySwipeSound();
    }
}

void PlayerMotor::ReadTouch() {
    const engine::Input& input = engine().input();
    if (input.touchCount() != 1 || isAnyPowerUpActive() || !RunTakesInput()) return;
    // The two members carry the touch from frame to frame, so a swipe can build up over several
    // calls.
    std::optional<Swipe> swipe = swipereader::Read(input, engine().application().screenWidth(),
                                                   m_StartingTouch, m_IsSwiping);
    if (!swipe) return;
    if (swipe->isVertical()) {
        // A vertical swipe in the air is spent without an action.
        if (!isGrounded()) return;
        if (swipe->dy < 0.0f && !isRolling) {
            StartCoroutine(Roll());
            PlaySwipeSound();
        } else {
            StartCoroutine(Jump());
        }
        return;
    }
    ChangeLane(swipe->dx >= 0.0f, false);
    PlaySwipeSound();
}

// Keys pass true and always start a new lean; swipes pass false, so a repeat in the direction
// already leaning moves the lane without turning the model again.
void PlayerMotor::ChangeLane(bool goingRight, bool leanEvenIfLeaning) {
    bool leaning = goingRight ? isStrafingRight : isStrafingLeft;
    if (leanEvenIfLeaning || !leaning) StartCoroutine(goingRight ? StrafeRight() : StrafeLeft());
    StartCoroutine(FollowPlayer(goingRight ? "right" : "left"));
    MoveLane(goingRight);
}

void PlayerMotor::PlaySwipeSound() const {
    runsupport::PlayEffect(&SoundController::PlayPlayerSwipeSounds);
}

void PlayerMotor::StartRunning() {
    playerSpeed = 5.0f;
    if (engine::Animator* animator = anim.get()) animator->Play(Constants::START_SPRINT, 0.0f);
}

void PlayerMotor::StopRunning() {
    playerSpeed = 0.0f;
}

void PlayerMotor::IncreasePlayerSpeedOverTime() {
    playerSpeed += 0.2f;
}

void PlayerMotor::StopJump() {
    // Lowers the animation flag only; `isJumping` stays set until the jump's own timer ends.
    if (engine::Animator* animator = anim.get()) animator->SetBool(Constants::START_JUMP, false);
}

bool PlayerMotor::isAnyPowerUpActive() const {
    const RunStatus* run = RunStatus::Current();
    // The phoenix feather does not count here, and without a run the answer is false.
    return run && run->isDivineBroomstickActive();
}

void PlayerMotor::SetPlayerSpeedLevel(float speed) {
    // Tested from the highest threshold down, so the first match wins. The bounds are strict: 18
    // is still level 1, and 25 passes 23 but not 28, giving level 3.
    if (speed > speedLevel5) {
        playerSpeedLevel = 6;
    } else if (speed > speedLevel4) {
        playerSpeedLevel = 5;
    } else if (speed > speedLevel3) {
        playerSpeedLevel = 4;
    } else if (speed > speedLevel2) {
        playerSpeedLevel = 3;
    } else if (speed > speedLevel1) {
        playerSpeedLevel = 2;
    } else {
        playerSpeedLevel = 1;
    }
}

void PlayerMotor::MoveLane(bool goingRight) {
    desiredLane += goingRight ? 1 : -1;
    if (desiredLane < 0) desiredLane = 0;
    if (desiredLane > 2) desiredLane = 2;
}

engine::Task PlayerMotor::Jump() {
    if (isJumping) co_await engine::NextFrame{};
    isJumping = true;
    isRolling = false;
    // Assigned rather than added, so downward speed built up by gravity does not weaken the jump.
    // With 8 up and -20 gravity the rise ends after 0.4 s, about 1.6 units up, and the default
    // duration of 0.8 s covers the way back down.
    direction.y = jumpForce;
    if (engine::Animator* animator = anim.get()) animator->SetBool(Constants::START_JUMP, true);
    co_await engine::WaitForSeconds{jumpDuration};
    isJumping = false;
    if (engine::Animator* animator = anim.get()) animator->SetBool(Constants::START_JUMP, false);
}

engine::Task PlayerMotor::Roll() {
    isJumping = false;
    isRolling = true;
    if (engine::Animator* animator = anim.get()) {
        // The speed applies to the whole animator, so it must return to 1 after the roll.
        animator->setSpeed(ROLL_PLAYBACK_SPEED);
        animator->SetBool(Constants::START_ROLL, true);
    }
    ReducePlayerCollider();
    co_await engine::WaitForSeconds{ROLL_SECONDS};
    // Fetched again because the animator may have been destroyed during the wait.
    if (engine::Animator* animator = anim.get()) {
        animator->SetBool(Constants::START_ROLL, false);
        animator->setSpeed(1.0f);
    }
    IncreasePlayerCollider();
    isRolling = false;
}

engine::Task PlayerMotor::StrafeRight() {
    return Lean(true);
}

engine::Task PlayerMotor::StrafeLeft() {
    return Lean(false);
}

engine::Task PlayerMotor::Lean(bool right) {
    isStrafingRight = right;
    isStrafingLeft = !right;
    std::string_view flag = right ? Constants::STRAFE_RIGHT : Constants::STRAFE_LEFT;
    float turn = right ? LEAN_DEGREES : -LEAN_DEGREES;
    if (engine::Animator* animator = anim.get()) animator->SetBool(flag, true);
    // Each lean later undoes exactly its own turn, so overlapping leans still add up to zero: +25,
    // -25, -25, +25.
    transform().Rotate({0.0f, turn, 0.0f});
    co_await engine::WaitForSeconds{LEAN_SECONDS};
    if (engine::Animator* animator = anim.get()) animator->SetBool(flag, false);
    transform().Rotate({0.0f, -turn, 0.0f});
    (right ? isStrafingRight : isStrafingLeft) = false;
}

// Taken by value so that the coroutine owns the text across the wait; a reference to the caller's
// temporary would dangle.
engine::Task PlayerMotor::FollowPlayer(std::string towards) {
    co_await engine::WaitForSeconds{FOLLOW_DELAY};
    if (ZuruzareChaserMotor* chaser = zuruzareChaserMotor.get())
        chaser->SetChaserXPosition(1.6f, towards);
}

// Centre and height change together to keep the capsule's foot almost in place: 1.09 - 1.16 =
// -0.07 standing, 0.49 - 0.53 = -0.04 rolling.
void PlayerMotor::ReducePlayerCollider() {
    if (engine::CharacterController* controller = characterController.get()) {
        controller->center = ROLLING_CENTER;
        controller->height = ROLLING_HEIGHT;
    }
}

void PlayerMotor::IncreasePlayerCollider() {
    if (engine::CharacterController* controller = characterController.get()) {
        controller->center = STANDING_CENTER;
        controller->height = STANDING_HEIGHT;
    }
}
