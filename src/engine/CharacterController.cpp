#include "engine/CharacterController.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {

constexpr float EPSILON = 1e-4f;
// How deep a capsule may have sunk into the top of a solid (by growing at its foot) and still be
// lifted back onto it, as a character controller's step offset does.
constexpr float STEP_OFFSET = 0.3f;

bool OverlapsAcross(const Bounds& a, const Bounds& b, int axis) {
    for (int other = 0; other < 3; ++other) {
        if (other == axis) continue;
        if (!(a.min[other] < b.max[other] - EPSILON && a.max[other] > b.min[other] + EPSILON))
            return false;
    }
    return true;
}

// Everything the move may meet: the capsule where it stands, lifted by a step, and moved.
Bounds Reachable(const Bounds& box, glm::vec3 motion) {
    Bounds lifted = box;
    lifted.max.y += STEP_OFFSET;
    Bounds reach = lifted.Union(Bounds{lifted.min + motion, lifted.max + motion});
    glm::vec3 margin(10.0f * EPSILON);
    return Bounds{reach.min - margin, reach.max + margin};
}

}  // namespace

Bounds CharacterController::bounds() const {
    return CapsuleBox(center, radius, height);
}

unsigned CharacterController::Move(glm::vec3 motion) {
    Bounds box = bounds();
    std::vector<Collider*> solids;
    engine().physics().CollectSolidsNear(Reachable(box, motion), *this, solids);
    std::vector<Bounds> solidBoxes;
    solidBoxes.reserve(solids.size());
    for (const Collider* solid : solids) solidBoxes.push_back(solid->bounds());

    glm::vec3 moved{0.0f};
    unsigned flags = CollisionNone;
    for (const Bounds& solid : solidBoxes) {
        bool sunkIn = box.min.y < solid.max.y - EPSILON && box.min.y > solid.max.y - STEP_OFFSET;
        if (sunkIn && box.max.y > solid.max.y && OverlapsAcross(box, solid, 1))
            moved.y = std::max(moved.y, solid.max.y - box.min.y);
    }
    box.min.y += moved.y;
    box.max.y += moved.y;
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
        if (allowed != step)
            flags |= axis == 1 ? (step < 0.0f ? CollisionBelow : CollisionAbove) : CollisionSides;
        moved[axis] += allowed;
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
