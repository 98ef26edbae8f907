#pragma once

#include "engine/Component.h"

/// A coconut on the track: the runner's touch adds one coconut to the run, removes the coconut and
/// plays the pick-up sound. Contacts by anything but the runner do nothing.
class CoconutPickupScript : public engine::Component {
  public:
    /// Acts on the runner's touch only.
    void OnTriggerEnter(engine::Collider& other) override;
};
