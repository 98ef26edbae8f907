#include "motion/PlayerController.h"

#include <algorithm>

#include "engine/CharacterController.h"
#include "engine/Engine.h"

namespace {

// How fast the runner eases into its lane: the share of the gap closed per second.
constexpr float LANE_EASING = 80.0f;

}  // namespace

void PlayerController::Start() {
    controller = GetComponent<engine::CharacterController>();
}

void PlayerController::Update() {
    direction.z = forwardSpeed;
    const engine::Input& input = engine().input();
    if (input.GetKeyDown(engine::Key::RightArrow)) desiredLane = std::min(desiredLane + 1, 2);
    if (input.GetKeyDown(engine::Key::LeftArrow)) desiredLane = std::max(desiredLane - 1, 0);

    const engine::Transform& self = transform();
    glm::vec3 position = self.position();
    // The lane's centre, measured along the runner's own axes from the track's middle.
    glm::vec3 target = self.forward() * glm::dot(position, self.forward()) +
                       self.up() * glm::dot(position, self.up());
    if (desiredLane == 0) target -= self.right() * laneDistance;
    if (desiredLane == 2) target += self.right() * laneDistance;
    float share = std::clamp(LANE_EASING * engine().time().deltaTime(), 0.0f, 1.0f);
    transform().setPosition(position + (target - position) * share);
}

void PlayerController::FixedUpdate() {
    if (engine::CharacterController* mover = controller.get())
        mover->Move(direction * engine().time().fixedDeltaTime());
}
