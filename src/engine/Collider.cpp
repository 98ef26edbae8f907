#include "engine/Collider.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void Collider::Attached() {
    transform().AddListener(*this);
    engine().physics().Add(*this);
}

void Collider::Detached() {
    transform().RemoveListener(*this);
    engine().physics().Remove(*this);
}

void Collider::TransformChanged(Transform&, bool turnedInPlace) {
    // The broadphase holds a volume by a box that any turn about its object's origin stays within.
    if (!turnedInPlace && !slot.mover) engine().physics().PlaceAgain(*this);
}

void Collider::ShapeChanged() {
    if (!slot.mover) engine().physics().PlaceAgain(*this);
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

Bounds Collider::CapsuleBox(glm::vec3 localCenter, float radius, float height) const {
    const Transform& t = transform();
    glm::quat rotation = t.rotation();
    glm::vec3 scale = glm::abs(t.lossyScale());
    glm::vec3 centre = t.position() + rotation * (localCenter * t.lossyScale());
    float round = radius * std::max(scale.x, scale.z);
    float half = std::max(height * 0.5f * scale.y, round);
    // The capsule is the segment between its end spheres' centres, grown by the radius.
    glm::vec3 reach = glm::abs(rotation * glm::vec3(0.0f, half - round, 0.0f)) + glm::vec3(round);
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

}  // namespace engine
