/*
 * Registers colliders with the physics world and computes the world-aligned boxes it can test,
 * both for the present pose and for the travel since the last step.
 */
#include "engine/Collider.h"

#include <algorithm>

#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"

namespace engine {

void Collider::Attached() { engine().physics().Add(*this); }

void Collider::Detached() { engine().physics().Remove(*this); }

bool Collider::hasBody() const {
    return dynamic_cast<const CharacterController*>(this) != nullptr || GetComponent<Rigidbody>() != nullptr;
}

Bounds Collider::WorldBox(glm::vec3 localCenter, glm::vec3 halfExtents) const {
    const Transform& t = transform();
    glm::quat rotation = t.rotation();
    glm::vec3 scale = glm::abs(t.lossyScale());
    glm::vec3 centre = t.position() + rotation * (localCenter * t.lossyScale());
    glm::vec3 half = halfExtents * scale;
    // A turned box is bounded by the absolute rotation matrix applied to its half extents.
    glm::mat3 turn = glm::mat3_cast(rotation);
    glm::vec3 reach{0.0f};
    // Half extents of 1 turned 45° about y reach about 0.71 + 0.71 = 1.41 along x.
    for (int column = 0; column < 3; ++column) reach += glm::abs(turn[column]) * half[column];
    return Bounds{centre - reach, centre + reach};
}

Bounds Collider::sweptBounds() const {
    Bounds now = bounds();
    if (!hasStepStart) return now;
    // Points back to the last step's position: after moving from x 0 to 5 it is -5, and the union
    // covers both ends and the gap.
    glm::vec3 back = lastStepPosition - transform().position();
    return now.Union(Bounds{now.min + back, now.max + back});
}

Bounds CapsuleCollider::bounds() const {
    // Half the height never falls below the radius, so a short capsule is bounded as a sphere.
    return WorldBox(center, glm::vec3(radius, std::max(height * 0.5f, radius), radius));
}

}  // namespace engine
