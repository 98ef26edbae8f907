/*
 * Moves the rigid bodies, then looks for overlapping collider pairs in which at least one side has
 * a body and at least one is a trigger. Bodies move first, so contacts are found at their new
 * positions. `contacts` and `contacts2D` keep the pair keys of the latest step; a pair missing
 * from them is new and is announced to both objects, while a lasting overlap stays quiet.
 */
#include "engine/Physics.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

namespace engine {

namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Sorts the two slot indices so that either order gives one key: slots 7 and 3 always put 3 in the
// high half and 7 in the low half. Generations are not part of the key, so a removed collider's
// keys must be dropped before its slot is reused, or a newcomer's first contact would pass for an
// old one.
std::uint64_t PairKey(const Object& a, const Object& b) {
    std::uint64_t x = a.objectId().index;
    std::uint64_t y = b.objectId().index;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

template <class C>
bool Live(const C& collider) {
    return collider.enabled() && collider.gameObject().activeInHierarchy() && !collider.gameObject().isBeingDestroyed();
}

// Both sides hear of the contact: each object's components get the other collider.
template <class C, class Call>
void Announce(C& first, C& second, Call call) {
    // A callback may destroy either collider, so both are held as Ref and tested again before each
    // call.
    Ref<C> a(first), b(second);
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!self || !other) return;
        GameObject& object = self->gameObject();
        // The count is fixed up front: components added by a callback do not hear of this contact,
        // and indexing still works if the list reallocates.
        const std::size_t count = object.components().size();
        for (std::size_t i = 0; i < count && self && other; ++i) call(*object.components()[i], *other);
    }
}

template <class C>
void ForgetContactsOf(std::unordered_set<std::uint64_t>& contacts, const C& collider) {
    std::uint64_t index = collider.objectId().index;
    // The index can sit in either half: slot 3 is the high half when paired with 7 and the low
    // half when paired with 1.
    std::erase_if(contacts, [index](std::uint64_t key) { return (key >> 32) == index || (key & 0xffffffffu) == index; });
}

}  // namespace

void PhysicsWorld::Add(Collider& collider) { colliders3D.push_back(&collider); }

void PhysicsWorld::Remove(Collider& collider) {
    Erase(colliders3D, &collider);
    ForgetContactsOf(contacts, collider);
}

void PhysicsWorld::Add(Collider2D& collider) { colliders2D.push_back(&collider); }

void PhysicsWorld::Remove(Collider2D& collider) {
    Erase(colliders2D, &collider);
    ForgetContactsOf(contacts2D, collider);
}

void PhysicsWorld::Add(Rigidbody& body) { bodies.push_back(&body); }
void PhysicsWorld::Remove(Rigidbody& body) { Erase(bodies, &body); }
void PhysicsWorld::Add(Rigidbody2D& body) { bodies2D.push_back(&body); }
void PhysicsWorld::Remove(Rigidbody2D& body) { Erase(bodies2D, &body); }

std::vector<Collider*> PhysicsWorld::SolidCollidersExcept(const Collider* self) const {
    std::vector<Collider*> solids;
    for (Collider* collider : colliders3D) {
        if (collider == self || collider->isTrigger || !Live(*collider)) continue;
        // Other colliders on the object that owns `self` are left out too, so it is not listed as
        // its own obstacle.
        if (self && &collider->gameObject() == &self->gameObject()) continue;
        solids.push_back(collider);
    }
    return solids;
}

void PhysicsWorld::Step(float dt) {
    MoveBodies(dt);
    FindTriggerContacts();
    FindTriggerContacts2D();
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody* body : bodies) {
        if (Live(*body)) body->Integrate(dt, gravity);
    }
    for (Rigidbody2D* body : bodies2D) {
        // The conversion drops z, so the default gravity becomes (0, -9.81).
        if (Live(*body)) body->Integrate(dt, glm::vec2(gravity));
    }
}

void PhysicsWorld::FindTriggerContacts() {
    struct Entry {
        Collider* collider;
        Bounds box;
        bool body;
    };
    std::vector<Entry> live;
    std::vector<std::size_t> movers;
    live.reserve(colliders3D.size());
    for (Collider* collider : colliders3D) {
        if (!Live(*collider)) continue;
        bool body = collider->hasBody();
        // The size before the push is the index this entry is about to get.
        if (body) movers.push_back(live.size());
        // A mover is tested over its whole path since the last step, so nothing fast slips through.
        live.push_back(Entry{collider, body ? collider->sweptBounds() : collider->bounds(), body});
    }

    std::unordered_set<std::uint64_t> touching;
    std::vector<std::pair<Collider*, Collider*>> fresh;
    for (std::size_t m : movers) {
        const Entry& mover = live[m];
        for (std::size_t i = 0; i < live.size(); ++i) {
            const Entry& other = live[i];
            // Two movers would otherwise meet twice. With movers at 0 and 2, the pair is taken
            // when m is 0 and skipped when m is 2; a bodiless entry is tested whatever its index.
            if (i == m || (other.body && i < m)) continue;
            if (!mover.collider->isTrigger && !other.collider->isTrigger) continue;
            if (&other.collider->gameObject() == &mover.collider->gameObject()) continue;
            if (!mover.box.Intersects(other.box)) continue;
            std::uint64_t key = PairKey(*mover.collider, *other.collider);
            touching.insert(key);
            if (!contacts.count(key)) fresh.emplace_back(mover.collider, other.collider);
        }
    }
    // Stored before any callback runs, so a collider removed by a callback also loses its keys in
    // the set that the next step compares against.
    contacts = std::move(touching);
    // Covers every registered collider, live or not, and comes before the callbacks, so a move
    // made by one is not in the recorded position.
    for (Collider* collider : colliders3D) {
        collider->lastStepPosition = collider->transform().position();
        collider->hasStepStart = true;
    }

    for (auto& [a, b] : fresh) {
        Announce(*a, *b, [](Component& listener, Collider& other) { listener.OnTriggerEnter(other); });
    }
}

// Visits each live pair once by keeping j above i: three colliders give (0,1), (0,2) and (1,2).
// Unlike the 3D search it records no step positions, and Overlaps is asked only after the body,
// trigger and same-object tests.
void PhysicsWorld::FindTriggerContacts2D() {
    std::vector<Collider2D*> live;
    for (Collider2D* collider : colliders2D) {
        if (Live(*collider)) live.push_back(collider);
    }
    std::unordered_set<std::uint64_t> touching;
    std::vector<std::pair<Collider2D*, Collider2D*>> fresh;
    for (std::size_t i = 0; i < live.size(); ++i) {
        Collider2D* a = live[i];
        bool aBody = a->hasBody();
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* b = live[j];
            if (!aBody && !b->hasBody()) continue;
            if (!a->isTrigger && !b->isTrigger) continue;
            if (&a->gameObject() == &b->gameObject() || !a->Overlaps(*b)) continue;
            std::uint64_t key = PairKey(*a, *b);
            touching.insert(key);
            if (!contacts2D.count(key)) fresh.emplace_back(a, b);
        }
    }
    contacts2D = std::move(touching);
    for (auto& [a, b] : fresh) {
        Announce(*a, *b, [](Component& listener, Collider2D& other) { listener.OnTriggerEnter2D(other); });
    }
}

}  // namespace engine
