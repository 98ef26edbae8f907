#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_set>
#include <vector>

#include "engine/Bounds.h"
#include "engine/BroadphaseGrid.h"
#include "engine/Object.h"

namespace engine {

class Collider;
class Collider2D;
class CharacterController;
class Rigidbody;
class Rigidbody2D;

/// What the physics world keeps about one 3D collider.
struct PhysicsSlot {
    /// Joining order: colliders() lists them in it, and new contacts are announced in it.
    std::uint64_t order = 0;
    bool registered = false;
    /// A volume with a body, looked at every step; the others sit in the broadphase.
    bool mover = false;
    /// Waiting to be placed in the broadphase (it joined or its object moved).
    bool queued = false;
    bool placed = false;
    GridSpan span;
    std::uint64_t visit = 0;
};

/// The physics of a scene: the fixed step that moves rigid bodies and finds new trigger contacts,
/// in 3D and in 2D. Only what the game uses: no general solver. Volumes without a body sit in a
/// broadphase grid, placed when they join and again whenever their object moves, so a step costs
/// in proportion to the bodies and what is near them.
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
    /// Called when a volume without a body moved or changed its shape: it is placed again.
    void PlaceAgain(Collider& collider);

    /// One fixed step: integrates rigid bodies, then reports every new trigger contact once
    /// (sweeping each mover over the step) through OnTriggerEnter / OnTriggerEnter2D.
    void Step(float dt);

    /// Appends to `found` the solid (non-trigger) colliders of active objects that may touch
    /// `box`, leaving out those of `self`'s object (for the character controllers).
    void CollectSolidsNear(const Bounds& box, const Collider& self, std::vector<Collider*>& found);
    /// Every registered 3D collider, in the order they joined.
    const std::vector<Collider*>& colliders() const { return colliders3D; }

  private:
    void MoveBodies(float dt);
    /// Places the volumes that joined or moved since the last look.
    void PlaceQueued();
    void Reclassify(Collider& collider);
    void FindTriggerContacts();
    void FindTriggerContacts2D();

    std::vector<Collider*> colliders3D;
    std::vector<Collider*> movers;
    std::vector<Ref<Collider>> queued;
    BroadphaseGrid grid;
    std::vector<Collider*> near;
    std::vector<Bounds> sweptBoxes;
    std::uint64_t nextOrder = 1;
    std::vector<Collider2D*> colliders2D;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody2D*> bodies2D;
    std::unordered_set<std::uint64_t> contacts;
    std::unordered_set<std::uint64_t> touching;
    std::unordered_set<std::uint64_t> contacts2D;
};

}  // namespace engine
