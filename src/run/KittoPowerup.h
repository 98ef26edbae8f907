#pragma once

#include "engine/Component.h"

/// A kitto (super sandals) pickup: the runner's touch switches the kitto on, removes the pickup and
/// plays the super-sandals sound. Contacts by anything but the runner do nothing.
class KittoPowerup : public engine::Component {
  public:
    /// Acts on the runner's touch only.
    void OnTriggerEnter(engine::Collider& other) override;
};
