#pragma once

#include <glm/glm.hpp>

#include "engine/Collider.h"

namespace engine {

/// Which sides a character controller's last move touched.
enum CollisionFlags : unsigned {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4
};

/// An upright capsule moved by the game: it slides along solid volumes and knows whether it
/// stands on one.
class CharacterController : public Collider {
  public:
    CharacterController() { movesItself = true; }

    /// Capsule centre in the object's space.
    glm::vec3 center{0.0f, 1.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    /// Moves by `motion` (world units), stopping against solid volumes; returns what was touched.
    unsigned Move(glm::vec3 motion);
    /// True when the last move ended standing on a solid volume.
    bool isGrounded() const { return grounded; }
    /// The movement of the last move divided by the time it covered.
    glm::vec3 velocity() const { return lastVelocity; }

    Bounds bounds() const override;

  private:
    bool grounded = false;
    glm::vec3 lastVelocity{0.0f};
};

}  // namespace engine
