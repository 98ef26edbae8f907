#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Object.h"

/// Plays a drawer's "SlideIn" and "SlideOut" states: the drawer glides in from the left edge
/// and back out, easing as it arrives.
class DrawerSlide : public engine::Component {
  public:
    /// Seconds the glide takes.
    static constexpr double GLIDE_SECONDS = 0.35;
    /// How far off to the left the drawer waits, in canvas units.
    static constexpr float OUT_OFFSET = -1150.0f;

    /// Scene data: the drawer and the animator whose state says which way it goes.
    engine::Ref<engine::GameObject> drawer;
    engine::Ref<engine::Animator> animator;

    /// Places the drawer for this frame.
    void LateUpdate() override;

  private:
    float restX = 0.0f;
    bool rested = false;
};
