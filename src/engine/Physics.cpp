/*
 * Moves the bodies and reports trigger contacts once, when a pair starts touching. 3D colliders
 * are split in two: movers, which have a body and sit in a list sorted by joining order, and the
 * rest, which sit in a grid and are placed lazily through a queue. Each step integrates the
 * bodies, then compares the pairs found now with those of the step before and announces the new
 * ones. 2D colliders skip the grid and are compared pair by pair.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <utility>

#include "engine/Collider.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"

namespace engine {

namespace {

// Keeps the order of the remaining items, which the sorted mover list relies on; an absent item
// changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The smaller index goes in the high half, so the key is the same whichever side comes first:
// indexes 7 and 3 both ways give (3 << 32) | 7.
std::uint64_t PairKey(const Object& a, const Object& b) {
    std::uint64_t x = a.objectId().index;
    std::uint64_t y = b.objectId().index;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

template <class C>
bool Live(const C& collider) {
    return collider.enabled() && collider.gameObject().activeInHierarchy() &&
           !collider.gameObject().isBeingDestroyed();
}

// Both sides hear of the contact: each object's components get the other collider.
template <class C, class Call>
void Announce(C& first, C& second, Call call) {
    // A handler may destroy either side, so the references are checked again before every call.
    // The count is taken beforehand, so components added by a handler do not hear this contact,
    // and indexing survives the list growing.
    Ref<C> a(first), b(second);
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (!self || !other) return;
        GameObject& object = self->gameObject();
        const std::size_t count = object.components().size();
        for (std::size_t i = 0; i < count && self && other; ++i)
            call(*object.components()[i], *other);
    }
}

// Keys hold slot indexes without generations, so a leftover key would make a later object in the
// same slot look as if it were already touching.
template <class C>
void ForgetContactsOf(std::unordered_set<std::uint64_t>& contacts, const C& collider) {
    std::uint64_t index = collider.objectId().index;
    std::erase_if(contacts, [index](std::uint64_t key) {
        return (key >> 32) == index || (key & 0xffffffffu) == index;
    });
}

// A cube about the object's origin holding the volume however the object turns about it, so that
// turning in place (a spinning coin) never moves it in the broadphase.
Bounds PlacementBox(const Collider& collider) {
    Bounds box = collider.bounds();
    glm::vec3 origin = collider.transform().position();
    // Takes the farthest extent on each axis. With the origin at 0 and a box from (0,-1,-1) to
    // (2,1,1), the extents are (2,1,1), the reach is about 2.45, and the cube spans -2.45 to 2.45
    // on every axis.
    float reach = glm::length(glm::max(glm::abs(box.min - origin), glm::abs(box.max - origin)));
    return Bounds{origin - glm::vec3(reach), origin + glm::vec3(reach)};
}

// Checks the liveness of the other side alone; the caller has to check the mover.
bool Touches(const Collider& mover, const Collider& other) {
    return (mover.isTrigger || other.isTrigger) && &other.gameObject() != &mover.gameObject() &&
           Live(other);
}

}  // namespace

void PhysicsWorld::Add(Collider& collider) {
    collider.slot.order = nextOrder++;
    collider.slot.registered = true;
    // Bodies already on the object count; a body added later tells its colliders itself.
    for (const auto& component : collider.gameObject().components()) {
        if (dynamic_cast<const Rigidbody*>(component.get())) ++collider.rigidbodies;
    }
    colliders3D.push_back(&collider);
    Reclassify(collider);
    // Its shape fields are set after it joins: it is placed at the next look.
    if (!collider.slot.mover) PlaceAgain(collider);
}

// A queued entry may outlive this call; PlaceQueued skips it because registered is now false.
void PhysicsWorld::Remove(Collider& collider) {
    Erase(colliders3D, &collider);
    if (collider.slot.mover) Erase(movers, &collider);
    grid.Remove(collider);
    collider.slot.registered = false;
    collider.slot.mover = false;
    ForgetContactsOf(contacts, collider);
}

void PhysicsWorld::PlaceAgain(Collider& collider) {
    if (collider.slot.queued || !collider.slot.registered) return;
    collider.slot.queued = true;
    queued.emplace_back(collider);
}

// Moves a collider between the grid and the mover list when it gains its first body or loses its
// last. The body count must be updated before this call.
void PhysicsWorld::Reclassify(Collider& collider) {
    bool mover = collider.hasBody();
    if (!collider.slot.registered || mover == collider.slot.mover) return;
    collider.slot.mover = mover;
    if (!mover) {
        Erase(movers, &collider);
        PlaceAgain(collider);
        return;
    }
    grid.Remove(collider);
    // Movers are read in joining order, as contacts are announced in it.
    auto at = std::upper_bound(
        movers.begin(), movers.end(), &collider,
        [](const Collider* a, const Collider* b) { return a->slot.order < b->slot.order; });
    movers.insert(at, &collider);
    // Its sweep starts where it stands now.
    collider.hasStepStart = false;
}

void PhysicsWorld::Add(Collider2D& collider) {
    colliders2D.push_back(&collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    Erase(colliders2D, &collider);
    ForgetContactsOf(contacts2D, collider);
}

// Colliders not yet registered are passed over, because they count the object's bodies themselves
// when they join; counting them here too would count the body twice.
void PhysicsWorld::Add(Rigidbody& body) {
    bodies.push_back(&body);
    for (const auto& component : body.gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider && collider->slot.registered) {
            ++collider->rigidbodies;
            Reclassify(*collider);
        }
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    Erase(bodies, &body);
    for (const auto& component : body.gameObject().components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get());
            collider && collider->slot.registered) {
            --collider->rigidbodies;
            Reclassify(*collider);
        }
    }
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    bodies2D.push_back(&body);
}
void PhysicsWorld::Remove(Rigidbody2D& body) {
    Erase(bodies2D, &body);
}

void PhysicsWorld::PlaceQueued() {
    // Placing reads the world box, which also leaves the transform fresh, so its next move is
    // heard.
    for (std::size_t i = 0; i < queued.size(); ++i) {
        Collider* collider = queued[i].get();
        if (!collider) continue;
        // Cleared before placing, so that a later move can queue the collider again.
        collider->slot.queued = false;
        if (collider->slot.registered && !collider->slot.mover)
            grid.Place(*collider, PlacementBox(*collider));
    }
    queued.clear();
}

// Appends to `found` and filters just the part it added, leaving the caller's earlier entries
// alone. Grid results are not tested against the exact box, so some may be near it without
// touching it.
void PhysicsWorld::CollectSolidsNear(const Bounds& box, const Collider& self,
                                     std::vector<Collider*>& found) {
    PlaceQueued();
    const std::size_t first = found.size();
    grid.CollectNear(box, found);
    for (Collider* mover : movers) {
        if (!mover->isTrigger && mover->bounds().Intersects(box)) found.push_back(mover);
    }
    auto kept = std::remove_if(
        found.begin() + static_cast<std::ptrdiff_t>(first), found.end(), [&self](Collider* c) {
            return c->isTrigger || &c->gameObject() == &self.gameObject() || !Live(*c);
        });
    found.erase(kept, found.end());
}

// Bodies move first, so contacts are judged on this step's positions.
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
        if (Live(*body)) body->Integrate(dt, glm::vec2(gravity));
    }
}

void PhysicsWorld::FindTriggerContacts() {
    PlaceQueued();
    touching.clear();
    std::vector<std::pair<Collider*, Collider*>> fresh;
    // Every touching pair is recorded, but a pair already in contacts from the last step is not
    // announced again.
    auto touch = [&](Collider& mover, Collider& other) {
        std::uint64_t key = PairKey(mover, other);
        touching.insert(key);
        if (!contacts.count(key)) fresh.emplace_back(&mover, &other);
    };
    // A mover is tested over its whole path since the last step, so nothing fast slips through.
    std::vector<Bounds>& swept = sweptBoxes;
    swept.clear();
    // Movers that are not live get a box too, so that swept[m] keeps matching movers[m].
    for (Collider* mover : movers) swept.push_back(mover->sweptBounds());
    for (std::size_t m = 0; m < movers.size(); ++m) {
        Collider& mover = *movers[m];
        if (!Live(mover)) continue;
        // Two bodies meet once, from the one that joined first.
        for (std::size_t other = m + 1; other < movers.size(); ++other) {
            if (Touches(mover, *movers[other]) && swept[m].Intersects(swept[other]))
                touch(mover, *movers[other]);
        }
        near.clear();
        grid.CollectNear(swept[m], near);
        for (Collider* other : near) {
            // The grid stores loose cubes, so its candidates still need a test against their real
            // bounds.
            if (Touches(mover, *other) && swept[m].Intersects(other->bounds()))
                touch(mover, *other);
        }
    }
    // Pairs not seen in this step drop out here, so colliders that part, or are disabled for a
    // step, are announced afresh when they touch again.
    std::swap(contacts, touching);
    for (Collider* mover : movers) {
        mover->lastStepPosition = mover->transform().position();
        mover->hasStepStart = true;
    }

    // Announced in the order the pairs' colliders joined, whatever the broadphase found first.
    std::sort(fresh.begin(), fresh.end(), [](const auto& a, const auto& b) {
        if (a.first->slot.order != b.first->slot.order)
            return a.first->slot.order < b.first->slot.order;
        return a.second->slot.order < b.second->slot.order;
    });
    // Handlers run after the searches are done, so colliders they add or remove do not disturb a
    // loop over the movers or the grid results.
    for (auto& [a, b] : fresh) {
        Announce(*a, *b,
                 [](Component& listener, Collider& other) { listener.OnTriggerEnter(other); });
    }
}

// Tests overlap at the current positions without a sweep. A pair needs at least one body and one
// trigger, on different objects, and these checks come before the overlap test.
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
    // Stored before announcing, so a handler that removes a collider clears its pairs from the new
    // set.
    contacts2D = std::move(touching);
    for (auto& [a, b] : fresh) {
        Announce(*a, *b,
                 [](Component& listener, Collider2D& other) { listener.OnTriggerEnter2D(other); });
    }
}

}  // namespace engine
