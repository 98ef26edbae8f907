#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// A UI object the player taps: a finger that goes down on it and comes up on it again is a
/// click, which calls its listeners in the order they were added. Its rect is its object's
/// widget; its look is the images on its object, tinted by its state.
class Button : public Component {
  public:
    /// Tints of the button's images while idle, pressed and not interactable.
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Adds an operation to call on each click, after those added before.
    void AddListener(std::function<void()> listener);
    /// Forgets every listener.
    void RemoveAllListeners() { listeners.clear(); }
    /// The number of listeners.
    int listenerCount() const { return static_cast<int>(listeners.size()); }

    /// A button that is not interactable takes touches but never clicks.
    bool interactable() const { return canInteract; }
    /// Switching it off also drops a press in progress.
    void setInteractable(bool value);
    /// True while a finger that went down on the button is over it (the renderer shows it).
    bool pressed() const { return held && canInteract && isActiveAndEnabled(); }
    /// The tint for the current state.
    glm::vec4 Tint() const;

    /// Clicks as a tap would: calls every listener in order when the button is interactable,
    /// enabled and on an active object; false when it did nothing. Listeners may add or remove
    /// listeners, deactivate or destroy objects; the click still reaches every listener that
    /// was there when it began.
    bool Click();

  private:
    friend class UISystem;

    std::vector<std::function<void()>> listeners;
    bool canInteract = true;
    bool held = false;
};

}  // namespace engine
