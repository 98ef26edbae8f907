/*
 * Gives each object a slot in a shared table and finds it again by index and generation.
 * Construction takes the most recently freed slot before growing the table, and destruction frees
 * the slot for reuse.
 */
#include "engine/Object.h"

#include <cassert>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 is never used, so a default ObjectId always resolves to null.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = this;
    id = ObjectId{index, slots[index].generation};
}

Object::~Object() {
    auto& slot = Slots()[id.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Makes ids already handed out stop matching: after slot 3 goes from generation 1 to 2, id {3,
    // 1} resolves to null even when a new object holds the slot as {3, 2}.
    ++slot.generation;
    FreeSlots().push_back(id.index);
}

Object* Object::Resolve(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const auto& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
