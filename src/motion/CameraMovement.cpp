/*
 * Trails the runner using the z offset captured at start, and does nothing while no runner is
 * found; x and y keep the camera's own values.
 */
#include "motion/CameraMovement.h"

#include "engine/Engine.h"

void CameraMovement::Start() {
    target = engine::GameObject::FindWithTag("Player");
    if (engine::GameObject* runner = target.get())
        offset = transform().position() - runner->transform().position();
}

void CameraMovement::Update() {
    engine::GameObject* runner = target.get();
    if (!runner) return;
    glm::vec3 position = transform().position();
    transform().setPosition({position.x, position.y, runner->transform().position().z + offset.z});
}
