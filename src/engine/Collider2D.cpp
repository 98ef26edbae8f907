/*
 * Tests flat colliders against each other and moves 2D bodies. Both kinds of component join the
 * physics when attached and leave it when detached. Centre, angle and scale are read from the
 * transform on each call and nothing is cached, so an overlap test answers for the pose at that
 * moment.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"

namespace engine {

namespace {

glm::vec2 Rotate(glm::vec2 v, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Separating-axis test of two convex quadrilaterals.
bool BoxesOverlap(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b) {
    // Two convex shapes are apart exactly when an edge normal of one of them separates their
    // projections, so a single gap settles it. The comparison is strict, so boxes that just touch
    // overlap.
    for (const auto* shape : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            glm::vec2 edge = (*shape)[(i + 1) % 4] - (*shape)[i];
            // The normal keeps the edge's length: both projections are stretched alike, so their
            // order is unaffected.
            glm::vec2 axis{-edge.y, edge.x};
            float minA = std::numeric_limits<float>::max(), maxA = -minA;
            float minB = minA, maxB = -minA;
            for (const auto& p : a) {
                minA = std::min(minA, glm::dot(p, axis));
                maxA = std::max(maxA, glm::dot(p, axis));
            }
            for (const auto& p : b) {
                minB = std::min(minB, glm::dot(p, axis));
                maxB = std::max(maxB, glm::dot(p, axis));
            }
            if (maxA < minB || maxB < minA) return false;
        }
    }
    return true;
}

bool CircleBoxOverlap(const CircleCollider2D& circle, const BoxCollider2D& box) {
    auto corners = box.Corners();
    glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    glm::vec2 xAxis = corners[1] - corners[0];
    glm::vec2 yAxis = corners[3] - corners[0];
    float halfX = glm::length(xAxis) * 0.5f;
    float halfY = glm::length(yAxis) * 0.5f;
    glm::vec2 d = circle.Center() - centre;
    // Each axis is 2 * half long, so the division leaves a plain distance. With halfX 2 and d (3,
    // 0) along x, 12 / 4 gives 3, which clamps to 2 and leaves a gap of 1. A side of zero length
    // gives 0 rather than a division by zero.
    glm::vec2 local{halfX > 0 ? glm::dot(d, xAxis) / (2 * halfX) : 0.0f,
                    halfY > 0 ? glm::dot(d, yAxis) / (2 * halfY) : 0.0f};
    glm::vec2 nearest = glm::clamp(local, glm::vec2(-halfX, -halfY), glm::vec2(halfX, halfY));
    return glm::length(local - nearest) <= circle.WorldRadius();
}

}  // namespace

void Collider2D::Attached() {
    engine().physics().Add(*this);
}

void Collider2D::Detached() {
    engine().physics().Remove(*this);
}

bool Collider2D::hasBody() const {
    return GetComponent<Rigidbody2D>() != nullptr;
}

float Collider2D::WorldAngle() const {
    return glm::eulerAngles(transform().rotation()).z;
}

glm::vec2 Collider2D::WorldScale() const {
    return glm::abs(glm::vec2(transform().lossyScale()));
}

glm::vec2 Collider2D::WorldCenter() const {
    return glm::vec2(transform().position()) + Rotate(offset * WorldScale(), WorldAngle());
}

// CircleBoxOverlap relies on this order round the outline: 0 and 2 are opposite, 1 and 3 are the
// neighbours of 0.
std::array<glm::vec2, 4> BoxCollider2D::Corners() const {
    glm::vec2 half = size * WorldScale() * 0.5f;
    glm::vec2 centre = WorldCenter();
    float angle = WorldAngle();
    return {centre + Rotate({-half.x, -half.y}, angle), centre + Rotate({half.x, -half.y}, angle),
            centre + Rotate({half.x, half.y}, angle), centre + Rotate({-half.x, half.y}, angle)};
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&other))
        return BoxesOverlap(Corners(), box->Corners());
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other))
        return CircleBoxOverlap(*circle, *this);
    return false;
}

// A circle stays a circle under uneven scale by taking the larger factor: radius 0.5 at scale (2,
// 3) gives 1.5.
float CircleCollider2D::WorldRadius() const {
    glm::vec2 scale = WorldScale();
    return radius * std::max(scale.x, scale.y);
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&other))
        return CircleBoxOverlap(*this, *box);
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) {
        return glm::length(Center() - circle->Center()) <= WorldRadius() + circle->WorldRadius();
    }
    return false;
}

void Rigidbody2D::Attached() {
    engine().physics().Add(*this);
}

void Rigidbody2D::Detached() {
    engine().physics().Remove(*this);
}

// Velocity changes before position, so a step already moves by the new speed: from rest, gravity
// -10 at scale 1 over 0.1 s gives -1 and a move of -0.1. Kinematic bodies skip gravity only.
void Rigidbody2D::Integrate(float dt, glm::vec2 gravity) {
    if (bodyType == BodyType::Static) return;
    if (bodyType == BodyType::Dynamic) velocity += gravity * gravityScale * dt;
    Transform& t = transform();
    t.setPosition(t.position() + glm::vec3(velocity * dt, 0.0f));
    if (angularVelocity != 0.0f) {
        t.setRotation(glm::angleAxis(glm::radians(angularVelocity * dt), glm::vec3(0, 0, 1)) *
                      t.rotation());
    }
}

}  // namespace engine
