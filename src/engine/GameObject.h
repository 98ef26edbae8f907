#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Engine;
template <class T>
constexpr unsigned char FrameHooksOf();

/// A thing in a scene: a name, a tag, an active flag, a transform and its components.
/// Created and destroyed only through the engine.
class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    /// The object's name ("Runner1Zozeri(Clone)").
    const std::string& name() const { return objectName; }
    void setName(std::string value) { objectName = std::move(value); }
    /// The object's tag ("Player"); empty when untagged.
    const std::string& tag() const { return objectTag; }
    void setTag(std::string value) { objectTag = std::move(value); }
    /// Exact, case-sensitive tag test.
    bool CompareTag(std::string_view value) const { return objectTag == value; }

    /// The object's own active flag.
    bool activeSelf() const { return active; }
    /// Active, and every parent is active too.
    bool activeInHierarchy() const { return activeInTree; }
    /// Activates or deactivates the object (and so its children).
    void SetActive(bool value);
    /// Re-derives the hierarchy flag after a change of parent or activity.
    void RefreshActiveInHierarchy();

    /// The object's placement.
    Transform& transform() { return placement; }
    const Transform& transform() const { return placement; }
    /// The engine that owns the object.
    Engine& engine() const { return *owningEngine; }
    /// True once Destroy has been asked for (the object goes at the end of the frame).
    bool isBeingDestroyed() const { return destroyRequested; }

    /// Adds a component built from `args`.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), FrameHooksOf<T>());
        return added;
    }
    /// The first component of type T, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : componentList) {
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    /// The first component of type T on this object or a descendant (active ones only unless
    /// `includeInactive`), depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : placement.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    /// Every component of type T on this object and its descendants, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// The components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    /// The first active object with this tag in the current engine, or null.
    static GameObject* FindWithTag(std::string_view tag);
    /// Every active object with this tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The first active object with this name.
    static GameObject* Find(std::string_view name);

  private:
    friend class Engine;

    void Attach(std::unique_ptr<Component> component, unsigned char hooks);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInTree) return;
        for (const auto& c : componentList) {
            if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        }
        for (Transform* child : placement.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    Engine* owningEngine;
    std::string objectName;
    std::string objectTag;
    bool active = true;
    bool activeInTree = true;
    bool destroyRequested = false;
    bool survivesSceneLoad = false;
    Transform placement;
    std::vector<std::unique_ptr<Component>> componentList;
};

}  // namespace engine
