#pragma once

#include "content/art/Region.h"

namespace engine {
class GameObject;
}

namespace art {

/// The look of the track tiles: the ground, the three lanes and what stands beside them, for each
/// region, and the bridge over the river between regions. A tile's scenery spans z = 0 to its
/// length in the tile's own space, the lanes centred on x = 0; it is merged into one mesh (plus
/// one for the lantern flames) so a tile costs two draws.
class TrackScenery {
  public:
    /// Half the width of the paved track (the three lanes and their margins).
    static constexpr float TRACK_HALF_WIDTH = 2.7f;

    /// Adds the scenery of an ordinary tile of `region`; `variant` (0–6, or 7–11 for the power-up
    /// tiles) picks one of the layouts of houses, trees and rocks.
    static void BuildTile(engine::GameObject& tile, Region region, int variant, float length);
    /// Adds the bridge: the river across the track, the plank deck with its rails, the banks, and
    /// the change of sky into the next region as the runner crosses.
    static void BuildBridge(engine::GameObject& tile, float length);
};

}  // namespace art
