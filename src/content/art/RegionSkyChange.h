#pragma once

#include "content/art/RegionLook.h"
#include "engine/Component.h"

namespace art {

/// Sits on the bridge between two regions: once the runner is out over the river, the sky, the
/// fog and the sunlight turn into those of the region the track now lays, over a few seconds, so
/// the new region looks like itself from the far bank on.
class RegionSkyChange : public engine::Component {
  public:
    /// How far onto the bridge tile the runner is when the change begins.
    static constexpr float CROSSING = 30.0f;
    /// Seconds the change takes.
    static constexpr float BLEND_SECONDS = 2.5f;

    /// Watches the runner, then blends the look.
    void Update() override;

  private:
    bool Begin();

    bool begun = false;
    bool done = false;
    float elapsed = 0.0f;
    RegionLook from;
    RegionLook to;
};

}  // namespace art
