/*
 * Gathers forces between steps and applies them together: AddForce turns each vector into a
 * pending acceleration or velocity change, and Integrate uses up both, while Attached and Detached
 * bound the time the physics world knows the body.
 */
#include "engine/Rigidbody.h"

#include "engine/Engine.h"

namespace engine {

void Rigidbody::Attached() {
    engine().physics().Add(*this);
}

void Rigidbody::Detached() {
    engine().physics().Remove(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    // A mass of zero or less counts as 1, which avoids a division by zero.
    float inverseMass = mass > 0.0f ? 1.0f / mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force * inverseMass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange += force * inverseMass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange += force;
            break;
    }
}

void Rigidbody::Integrate(float dt, glm::vec3 gravity) {
    if (!isKinematic) {
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, an acceleration of 10 over 0.1 s gives speed 1 and a move of 0.1.
        velocity += pendingVelocityChange +
                    (pendingAcceleration + (useGravity ? gravity : glm::vec3(0.0f))) * dt;
        transform().setPosition(transform().position() + velocity * dt);
    }
    // Cleared for kinematic bodies too, so forces added meanwhile don't act once the flag is
    // turned off.
    pendingAcceleration = glm::vec3(0.0f);
    pendingVelocityChange = glm::vec3(0.0f);
}

}  // namespace engine
