/*
 * Gives a game object its components, its derived activity in the hierarchy, and lookups by tag or
 * name. Attaching and activity changes are reported to the owning engine. The lookups walk the
 * current engine's objects in creation order, so they may search a different engine from the one
 * that owns a given object.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : owningEngine(&engine), objectName(std::move(name)), placement(*this) {}

GameObject::~GameObject() = default;

// The owner is set and the component stored before Attached and registration run, so both can
// already reach the object and find the component in its list.
void GameObject::Attach(std::unique_ptr<Component> component, unsigned char hooks) {
    Component& attached = *component;
    attached.owner = this;
    attached.hooks = hooks;
    componentList.push_back(std::move(component));
    attached.Attached();
    owningEngine->RegisterComponent(attached);
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    active = value;
    RefreshActiveInHierarchy();
}

// The flag is stored before the engine is told and before the children are visited, because each
// child reads its parent's activeInTree. Activating an object under an inactive parent sets its
// own flag but leaves activeInTree false, so nothing is reported.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = placement.parent();
    bool now = active && (!parent || parent->gameObject().activeInTree);
    if (now != activeInTree) {
        activeInTree = now;
        owningEngine->ActivityChanged(*this, now);
    }
    for (Transform* child : placement.children()) child->gameObject().RefreshActiveInHierarchy();
}

namespace {
bool Findable(const GameObject& object) {
    return object.activeInHierarchy() && !object.isBeingDestroyed();
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Engine::Current().objects()) {
        if (Findable(*object) && object->CompareTag(tag)) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : Engine::Current().objects()) {
        if (Findable(*object) && object->CompareTag(tag)) found.push_back(object.get());
    }
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& object : Engine::Current().objects()) {
        if (Findable(*object) && object->name() == name) return object.get();
    }
    return nullptr;
}

}  // namespace engine
