/*
 * While `SelectMove` is set, moves the row part of the remaining way each frame, then snaps and
 * clears the flag.
 */
#include "frontend/SelectController.h"

#include "engine/Engine.h"

void SelectController::Update() {
    engine::GameObject* rowObject = selectContainer.get();
    if (!rowObject || !SelectMove) return;
    engine::Transform* row = &rowObject->transform();
    glm::vec3 at = row->localPosition();
    if (at != newPose) {
        // At 6 per second, a 1/60 s frame closes a tenth of the gap; the clamp stops long frames
        // overshooting.
        const float step = lerpTime * static_cast<float>(engine().time().deltaTime());
        at = glm::mix(at, newPose, glm::clamp(step, 0.0f, 1.0f));
        row->setLocalPosition(at);
    }
    if (glm::distance(at, newPose) < SNAP_DISTANCE) {
        row->setLocalPosition(newPose);
        SelectMove = false;
    }
}
