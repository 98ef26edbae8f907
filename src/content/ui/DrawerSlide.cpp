/*
 * Turns the time spent in a slide state into an offset from the drawer's resting x, read once
 * before any slide moves it.
 */
#include "content/ui/DrawerSlide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Widget.h"

void DrawerSlide::LateUpdate() {
    engine::GameObject* panel = drawer.get();
    engine::Animator* states = animator.get();
    if (!panel || !states) return;
    engine::Widget& widget = engine::Widget::Of(*panel);
    if (!rested) {
        restX = widget.anchoredPosition().x;
        rested = true;
    }
    const bool in = states->currentState() == "SlideIn";
    const bool out = states->currentState() == "SlideOut";
    if (!in && !out) return;
    const float t = static_cast<float>(std::clamp(states->stateTime() / GLIDE_SECONDS, 0.0, 1.0));
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float shown = in ? eased : 1.0f - eased;
    glm::vec2 at = widget.anchoredPosition();
    // Halfway through "SlideIn", eased is 0.75, so the drawer stands 287.5 units left of rest.
    at.x = restX + OUT_OFFSET * (1.0f - shown);
    widget.setAnchoredPosition(at);
}
