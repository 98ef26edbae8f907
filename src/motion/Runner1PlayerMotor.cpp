/*
 * Changes lanes by shifting the transform and jumps by impulses, while the base class's Update
 * sets the forward velocity and calls the hooks defined here. ChangeLane also starts a delayed
 * message to the chaser. A repeating call raises the speed, and Awake can schedule it by name
 * because the constructor has already registered that name.
 */
#include "motion/Runner1PlayerMotor.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "foundation/Constants.h"
#include "motion/ZuruzareChaserMotor.h"

namespace {

constexpr float SPEED_STEP_SECONDS = 20.0f;
constexpr float FOOT_RADIUS_SHARE = 0.9f;

}  // namespace

Runner1PlayerMotor::Runner1PlayerMotor() {
    RegisterCall("IncreasePlayerSpeedOverTime", &Runner1PlayerMotor::IncreasePlayerSpeedOverTime);
}

void Runner1PlayerMotor::Awake() {
    if (engine::GameObject* chaser = engine::GameObject::FindWithTag("Chaser")) {
        zuruzareChaserMotor = chaser->GetComponent<ZuruzareChaserMotor>();
    }
    // The first increase also waits the full 20 s, so a runner starting at 8 has a speed of 8.6
    // after 60 s.
    InvokeRepeating("IncreasePlayerSpeedOverTime", SPEED_STEP_SECONDS, SPEED_STEP_SECONDS);
    anim = GetComponent<engine::Animator>();
}

void Runner1PlayerMotor::Start() {
    playerCollider = GetComponent<engine::CapsuleCollider>();
    playerRigidbody = GetComponent<engine::Rigidbody>();
}

engine::Rigidbody* Runner1PlayerMotor::Body() {
    return playerRigidbody.get();
}

// The base Update writes the body's velocity before this call, so the impulse adds to it; in the
// other order it would be overwritten.
void Runner1PlayerMotor::JumpStep() {
    if (engine::Rigidbody* body = playerRigidbody.get()) {
        body->AddForce({0.0f, jump_force, 0.0f}, engine::ForceMode::Impulse);
    }
}

void Runner1PlayerMotor::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(Constants::GroundObstacleTag))
        engine().log().Write("player touched obstacle");
}

void Runner1PlayerMotor::IncreasePlayerSpeedOverTime() {
    playerSpeed += 0.2f;
}

void Runner1PlayerMotor::ChangeLane(int towards) {
    StartCoroutine(FollowPlayer(towards < 0 ? "left" : "right"));
    LockLaneChange(towards);
    transform().Translate({LANE_STEP * static_cast<float>(towards), 0.0f, 0.0f});
}

engine::Task Runner1PlayerMotor::FollowPlayer(std::string towards) {
    co_await engine::WaitForSeconds{0.5};
    if (ZuruzareChaserMotor* chaser = zuruzareChaserMotor.get())
        chaser->SetChaserXPosition(LANE_STEP, towards);
}

bool Runner1PlayerMotor::isGrounded() const {
    const engine::CapsuleCollider* capsule = playerCollider.get();
    if (!capsule) return false;
    // The foot: a ball of 0.9 of the capsule's radius just below the capsule's lowest point.
    engine::Bounds body = capsule->bounds();
    // With a radius of 0.5 the foot is 0.45, and the probe is a box reaching 0.45 each way from
    // the centre of the capsule's underside.
    float foot = capsule->radius * FOOT_RADIUS_SHARE;
    glm::vec3 centre{(body.min.x + body.max.x) * 0.5f, body.min.y,
                     (body.min.z + body.max.z) * 0.5f};
    engine::Bounds probe{centre - glm::vec3(foot), centre + glm::vec3(foot)};
    const auto& colliders = engine().physics().colliders();
    return std::any_of(colliders.begin(), colliders.end(), [&](const engine::Collider* collider) {
        if (collider == capsule || !collider->gameObject().activeInHierarchy()) return false;
        const std::string& tag = collider->gameObject().tag();
        // Ground is recognised by tag alone, so with an empty `groundLayers` the result is false
        // wherever the runner stands.
        bool ground =
            std::find(groundLayers.begin(), groundLayers.end(), tag) != groundLayers.end();
        return ground && collider->bounds().Intersects(probe);
    });
}
