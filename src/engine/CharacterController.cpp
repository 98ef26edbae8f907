#include "engine/CharacterController.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {

constexpr float EPSILON = 1e-4f;

bool OverlapsAcross(const Bounds& a, const Bounds& b, int axis) {
    for (int other = 0; other < 3; ++other) {
        if (other == axis) continue;
        if (!(a.min[other] < b.max[other] - EPSILON && a.max[other] > b.min[other] + EPSILON)) return false;
    }
    return true;
}

}  // namespace

Bounds CharacterController::bounds() const {
    return WorldBox(center, glm::vec3(radius, std::max(height * 0.5f, radius), radius));
}

unsigned CharacterController::Move(glm::vec3 motion) {
    const auto solids = engine().physics().SolidCollidersExcept(this);
    std::vector<Bounds> solidBoxes;
    solidBoxes.reserve(solids.size());
    for (const Collider* solid : solids) solidBoxes.push_back(solid->bounds());

    Bounds box = bounds();
    glm::vec3 moved{0.0f};
    unsigned flags = CollisionNone;
    // Vertical first, so a runner on the ground slides along it sideways and forwards.
    for (int axis : {1, 0, 2}) {
        float step = motion[axis];
        if (step == 0.0f) continue;
        float allowed = step;
        for (const Bounds& solid : solidBoxes) {
            if (!OverlapsAcross(box, solid, axis)) continue;
            if (step > 0.0f && box.max[axis] <= solid.min[axis] + EPSILON) {
                allowed = std::min(allowed, std::max(0.0f, solid.min[axis] - box.max[axis]));
            } else if (step < 0.0f && box.min[axis] >= solid.max[axis] - EPSILON) {
                allowed = std::max(allowed, std::min(0.0f, solid.max[axis] - box.min[axis]));
            }
        }
        if (allowed != step) flags |= axis == 1 ? (step < 0.0f ? CollisionBelow : CollisionAbove) : CollisionSides;
        moved[axis] = allowed;
        box.min[axis] += allowed;
        box.max[axis] += allowed;
    }
    transform().setPosition(transform().position() + moved);
    grounded = (flags & CollisionBelow) != 0;
    float dt = engine().time().deltaTime();
    lastVelocity = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    return flags;
}

}  // namespace engine
