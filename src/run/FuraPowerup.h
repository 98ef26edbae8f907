#pragma once

#include "engine/Component.h"

/// A fura energy boost pickup: the runner's touch switches the fura on, removes the pickup and
/// plays the power-up sound. Contacts by anything but the runner do nothing.
class FuraPowerup : public engine::Component {
  public:
    /// Acts on the runner's touch only.
    void OnTriggerEnter(engine::Collider& other) override;
};
