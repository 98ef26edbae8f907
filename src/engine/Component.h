#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

class Collider;
class Collider2D;
class Engine;
class GameObject;
class Transform;

/// The per-frame hooks (and the pause hook) a component class overrides; the engine calls only
/// those.
enum FrameHooks : unsigned char {
    HookNone = 0,
    HookUpdate = 1,
    HookLateUpdate = 2,
    HookFixedUpdate = 4,
    HookApplicationPause = 8
};

/// A behaviour attached to a game object. The engine calls its hooks in the frame order; a
/// component never touches its object from its constructor (use Awake).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    /// The object this component is attached to.
    GameObject& gameObject() const { return *owner; }
    /// The transform of that object.
    Transform& transform() const;
    /// The engine running this component.
    Engine& engine() const;

    /// A disabled component gets no frame hooks.
    bool enabled() const { return isEnabled; }
    void setEnabled(bool value);
    /// Enabled and on an object that is active with all its parents.
    bool isActiveAndEnabled() const;

    /// Called once when the object first exists in an active scene (after its template is built).
    virtual void Awake() {}
    /// Called when the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Called when the component stops being active and enabled.
    virtual void OnDisable() {}
    /// Called once before the component's first frame or physics hook.
    virtual void Start() {}
    /// Called every frame.
    virtual void Update() {}
    /// Called every frame after every Update, scheduled call and task.
    virtual void LateUpdate() {}
    /// Called every physics step.
    virtual void FixedUpdate() {}
    /// Called when another 3D collider first touches a trigger of this object, or this object
    /// first touches a trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// The same for 2D colliders.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    /// Called when the component is destroyed (also with its object or scene).
    virtual void OnDestroy() {}
    /// Called when the application goes to the background (true: the window lost the focus or
    /// was minimised, the phone's app left the screen) and when it comes back (false).
    virtual void OnApplicationPause(bool pauseStatus) { (void)pauseStatus; }

    /// The first component of type T on this object, or null.
    template <class T>
    T* GetComponent() const;
    /// The first component of type T on this object or its descendants, or null.
    template <class T>
    T* GetComponentInChildren() const;

    /// Calls the registered operation `name` once after `delay` seconds of game time.
    void Invoke(std::string_view name, float delay);
    /// Calls it after `delay` seconds, then every `rate` seconds, for the component's life.
    void InvokeRepeating(std::string_view name, float delay, float rate);
    /// True while a call of `name` is scheduled.
    bool IsInvoking(std::string_view name) const;

    /// Starts a resumable task owned by this component; it runs at once up to its first wait.
    TaskHandle StartCoroutine(Task task);
    /// Stops one task of this component.
    void StopCoroutine(TaskHandle task);
    /// Stops every task of this component.
    void StopAllCoroutines();

    /// The operation registered under `name`, or null.
    const std::function<void()>* FindCall(std::string_view name) const;

  protected:
    /// Engine-side set-up once the component is on its object (subsystems register here).
    virtual void Attached() {}
    /// Engine-side tear-down just before the component is deleted.
    virtual void Detached() {}

    /// Registers an operation of the component's class under `name` for Invoke.
    template <class T>
    void RegisterCall(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        calls.emplace_back(std::move(name), [self, method] { (self->*method)(); });
    }

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledNotified = false;
    unsigned char hooks = HookNone;
    std::vector<std::pair<std::string, std::function<void()>>> calls;
};

/// The per-frame hooks class T declares (itself or through a base other than Component).
template <class T>
constexpr unsigned char FrameHooksOf() {
    using Inherited = void (Component::*)();
    using InheritedPause = void (Component::*)(bool);
    return static_cast<unsigned char>(
        (std::is_same_v<decltype(&T::Update), Inherited> ? 0 : HookUpdate) |
        (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0 : HookLateUpdate) |
        (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0 : HookFixedUpdate) |
        (std::is_same_v<decltype(&T::OnApplicationPause), InheritedPause> ? 0
                                                                          : HookApplicationPause));
}

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren() const {
    return owner->GetComponentInChildren<T>();
}

}  // namespace engine
