#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Identifies an engine object; the generation tells a live object from a destroyed one that
/// used the same slot.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

/// The base of everything a handle may point at (game objects and components).
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's id, valid until it is destroyed.
    ObjectId objectId() const { return id; }
    /// The live object with this id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

  private:
    ObjectId id;
};

/// A generation-checked reference: reads as null once its target has been destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? target->objectId() : ObjectId{}) {}
    Ref(T& target) : id(target.objectId()) {}

    /// The target, or null when it is gone.
    T* get() const { return static_cast<T*>(Object::Resolve(id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    /// Forgets the target.
    void reset() { id = {}; }

  private:
    ObjectId id;
};

}  // namespace engine
