#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

/// A flat volume in the x-y plane (the prize wheels), placed by its object's world position
/// and z rotation.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    glm::vec2 offset{0.0f};

    /// True when the two volumes overlap now.
    virtual bool Overlaps(const Collider2D& other) const = 0;
    /// True when the object carries a 2D rigid body.
    bool hasBody() const;

  protected:
    void Attached() override;
    void Detached() override;
    /// The world-space centre of the volume.
    glm::vec2 WorldCenter() const;
    /// The object's z rotation in radians.
    float WorldAngle() const;
    /// The object's x-y scale.
    glm::vec2 WorldScale() const;

    friend class BoxCollider2D;
    friend class CircleCollider2D;
};

/// A rectangle.
class BoxCollider2D : public Collider2D {
  public:
    glm::vec2 size{1.0f};
    bool Overlaps(const Collider2D& other) const override;
    /// The four corners in world space.
    std::array<glm::vec2, 4> Corners() const;
};

/// A circle.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    bool Overlaps(const Collider2D& other) const override;
    /// Centre and radius in world space.
    glm::vec2 Center() const { return WorldCenter(); }
    float WorldRadius() const;
};

/// A 2D body: velocity and spin, moved each physics step.
class Rigidbody2D : public Component {
  public:
    enum class BodyType { Dynamic, Kinematic, Static };
    BodyType bodyType = BodyType::Dynamic;
    glm::vec2 velocity{0.0f};
    /// Degrees per second about z.
    float angularVelocity = 0.0f;
    float gravityScale = 0.0f;
    float mass = 1.0f;

    /// Adds an instant change of velocity scaled by 1/mass.
    void AddForce(glm::vec2 impulse) { velocity += impulse / (mass > 0.0f ? mass : 1.0f); }
    /// Integrates one step.
    void Integrate(float dt, glm::vec2 gravity);

  protected:
    void Attached() override;
    void Detached() override;
};

}  // namespace engine
