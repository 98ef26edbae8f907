#pragma once

#include "engine/Component.h"

/// The witch's lightning bolt: logs every touch; a runner who is not immune staggers, reports a
/// "lightning" hit and hears a crash.
class LightningScript : public engine::Component {
  public:
    /// Handles a touch.
    void OnTriggerEnter(engine::Collider& other) override;
    /// This bolt's stagger is under way.
    bool getIsStaggering() const { return isStaggering; }

  private:
    bool isStaggering = false;
};
