#pragma once

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"

/// The slide-in inventory panel of the run's display: a tap on the inventory button slides the
/// panel in or out, and taps during the 1.2 s of a slide are ignored.
class GameplayController : public engine::Component {
  public:
    /// Seconds a slide takes.
    static constexpr double SLIDE_SECONDS = 1.2;

    /// The inventory button's animation state machine ("SlideIn", "SlideOut").
    engine::Ref<engine::Animator> inventoryButtonAnim;
    /// Shown while the panel is out.
    engine::Ref<engine::GameObject> inventoryMask;
    /// The panel is hidden.
    bool hidden = false;
    /// The button accepts a tap.
    bool canTouchInventoryButton = false;

    /// Starts hidden, accepting taps.
    void Start() override;
    /// The inventory button's tap: slides the panel unless a slide is under way.
    void InventoryButton();

  private:
    engine::Task Slide();
};
