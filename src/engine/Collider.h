#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Physics.h"

namespace engine {

/// A 3D volume. A trigger reports contacts; a solid one blocks character controllers.
/// Contacts are found between a body (rigid body or character controller) and any collider
/// where at least one of the two is a trigger.
class Collider : public Component {
public:
    /// A trigger reports contacts and blocks nothing.
    bool isTrigger = false;

    /// The volume's world-space box now.
    virtual Bounds bounds() const = 0;
    /// The box covering the volume's travel since the last physics step.
    Bounds sweptBounds() const;
    /// True when the object carries a rigid body or is a character controller.
    bool hasBody() const;

protected:
    void Attached() override;
    void Detached() override;
    /// A box centred at `localCenter` with half extents `halfExtents` (object space, scaled and
    /// rotated into the world).
    Bounds WorldBox(glm::vec3 localCenter, glm::vec3 halfExtents) const;

private:
    glm::vec3 lastStepPosition{0.0f};
    bool hasStepStart = false;
    friend class PhysicsWorld;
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

/// An upright capsule volume.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    Bounds bounds() const override;
};

}  // namespace engine
