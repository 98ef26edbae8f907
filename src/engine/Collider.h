#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace engine {

/// A 3D volume. A trigger reports contacts; a solid one blocks character controllers.
/// Contacts are found between a body (rigid body or character controller) and any collider
/// where at least one of the two is a trigger.
class Collider : public Component, private TransformListener {
  public:
    /// A trigger reports contacts and blocks nothing.
    bool isTrigger = false;

    /// The volume's world-space box now.
    virtual Bounds bounds() const = 0;
    /// The box covering a body's travel since the last physics step.
    Bounds sweptBounds() const;
    /// True when the object carries a rigid body or this is a character controller.
    bool hasBody() const { return movesItself || rigidbodies > 0; }
    /// To be called after changing the shape (centre, size, radius, height) of a volume without a
    /// body once the physics has seen it: such volumes are placed again only when they move.
    /// Volumes with a body are read afresh every step.
    void ShapeChanged();

  protected:
    void Attached() override;
    void Detached() override;
    /// A box centred at `localCenter` with half extents `halfExtents` (object space, scaled and
    /// rotated into the world).
    Bounds WorldBox(glm::vec3 localCenter, glm::vec3 halfExtents) const;
    /// The box of a capsule upright in object space: its axis turns with the object, its round
    /// sides do not, so a turn about its own axis keeps its size.
    Bounds CapsuleBox(glm::vec3 localCenter, float radius, float height) const;

    /// Set by volumes that carry their own body (character controllers).
    bool movesItself = false;

  private:
    void TransformChanged(Transform& moved, bool turnedInPlace) override;

    friend class PhysicsWorld;
    friend class BroadphaseGrid;
    PhysicsSlot slot;
    int rigidbodies = 0;
    glm::vec3 lastStepPosition{0.0f};
    bool hasStepStart = false;
};

/// A box volume.
class BoxCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    Bounds bounds() const override { return WorldBox(center, size * 0.5f); }
};

/// A sphere volume.
class SphereCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    Bounds bounds() const override { return WorldBox(center, glm::vec3(radius)); }
};

/// A capsule volume, upright in its object's space.
class CapsuleCollider : public Collider {
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    Bounds bounds() const override { return CapsuleBox(center, radius, height); }
};

}  // namespace engine
