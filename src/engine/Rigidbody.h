#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

/// How AddForce applies its vector.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// A moving body: velocity, mass, gravity, and forces that act for one step. Bodies do not
/// collide with one another; they report trigger contacts.
class Rigidbody : public Component {
  public:
    glm::vec3 velocity{0.0f};
    float mass = 1.0f;
    bool useGravity = true;
    /// A kinematic body is moved only by the game, never by velocity or forces.
    bool isKinematic = false;

    /// Adds a force for the next physics step (or an instant change of velocity).
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// Integrates one step of `dt` seconds under `gravity`.
    void Integrate(float dt, glm::vec3 gravity);

  protected:
    void Attached() override;
    void Detached() override;

  private:
    glm::vec3 pendingAcceleration{0.0f};
    glm::vec3 pendingVelocityChange{0.0f};
};

}  // namespace engine
