#include "engine/ui/Button.h"

#include "engine/GameObject.h"

namespace engine {

void Button::AddListener(std::function<void()> listener) {
    if (listener) listeners.push_back(std::move(listener));
}

void Button::setInteractable(bool value) {
    canInteract = value;
    if (!value) held = false;
}

glm::vec4 Button::Tint() const {
    if (!canInteract) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

bool Button::Click() {
    if (!canInteract || !isActiveAndEnabled() || gameObject().isBeingDestroyed()) return false;
    // A listener may change the list, or destroy this button, so the click works on a copy and
    // never touches the button again.
    std::vector<std::function<void()>> calling = listeners;
    for (const auto& listener : calling) listener();
    return true;
}

}  // namespace engine
