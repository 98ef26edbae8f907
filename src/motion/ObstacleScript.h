#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Task.h"

/// A track obstacle: a runner who is not immune staggers, reports a "rock" hit and hears a crash.
class ObstacleScript : public engine::Component {
  public:
    /// Handles the runner's touch.
    void OnTriggerEnter(engine::Collider& other) override;
    /// This obstacle's stagger is under way.
    bool getIsStaggering() const { return isStaggering; }

  private:
    bool isStaggering = false;
};
