#pragma once

#include "engine/Component.h"

/// An ASA coin on the track: the runner's touch adds one ASA to the run (two while the calabash is
/// on), removes the coin and plays the pick-up sound. Contacts by anything but the runner do
/// nothing.
class ASAPickupScript : public engine::Component {
  public:
    /// Acts on the runner's touch only.
    void OnTriggerEnter(engine::Collider& other) override;
};
