#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider;
class Collider2D;
class CharacterController;
class Rigidbody;
class Rigidbody2D;

/// Axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    /// True when the two boxes overlap (touching counts).
    bool Intersects(const Bounds& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
               max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
    }
    /// The smallest box holding both.
    Bounds Union(const Bounds& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

/// The physics of a scene: the fixed step that moves rigid bodies and finds new trigger contacts,
/// in 3D and in 2D. Only what the game uses: no general solver.
class PhysicsWorld {
public:
    /// Gravity applied to rigid bodies that use it.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    /// Called by colliders and bodies as they join or leave the engine.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    /// One fixed step: integrates rigid bodies, then reports every new trigger contact once
    /// (sweeping each mover over the step) through OnTriggerEnter / OnTriggerEnter2D.
    void Step(float dt);

    /// The solid (non-trigger) colliders of active objects, for the character controllers.
    std::vector<Collider*> SolidCollidersExcept(const Collider* self) const;
    /// Every registered 3D collider.
    const std::vector<Collider*>& colliders() const { return colliders3D; }

private:
    void MoveBodies(float dt);
    void FindTriggerContacts();
    void FindTriggerContacts2D();

    std::vector<Collider*> colliders3D;
    std::vector<Collider2D*> colliders2D;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody2D*> bodies2D;
    std::unordered_set<std::uint64_t> contacts;
    std::unordered_set<std::uint64_t> contacts2D;
};

}  // namespace engine
