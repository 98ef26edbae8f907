#pragma once

#include "economy/WheelMotion.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

/// A wheel that only turns: its button spins it again at any time, it grants nothing, and it
/// moves every physics step.
class DailySpinner : public engine::Component, public WheelMotion {
  public:
    /// Scene data: the button that spins it.
    engine::Ref<engine::Button> SpinButton;

    /// Binds the button to a spin.
    void Start() override;
    /// Turns the wheel one step.
    void FixedUpdate() override;

  private:
    void SpinWheel();
};
