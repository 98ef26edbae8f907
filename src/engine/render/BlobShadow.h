#pragma once

#include "engine/Component.h"

namespace engine {

/// A soft dark disc on the ground under its object (runners, pickups), smaller and fainter the
/// higher the object is above the ground.
class BlobShadow : public Component {
  public:
    /// Radius of the disc when the object stands on the ground.
    float radius = 0.5f;
    /// Darkness at the centre, 0 to 1.
    float opacity = 0.45f;
    /// Height of the ground the disc lies on.
    float groundHeight = 0.0f;
    /// Height above the ground at which the shadow has faded away.
    float fadeHeight = 8.0f;

    /// Scale of the disc (1 on the ground, 0 at the fade height) for an object at `height`.
    float Strength(float height) const;

  protected:
    void Attached() override;
    void Detached() override;
};

}  // namespace engine
