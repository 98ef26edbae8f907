#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

/// What stands in one lane of a row of a track tile.
enum class LaneThing {
    Free,
    /// A boulder: jump it or go round it.
    Boulder,
    /// A log barrier: jump it or go round it.
    Log,
    /// A bar at head height: roll under it or go round it.
    Bar,
    /// A cart: only going round it passes.
    Cart,
    /// The evil pot: deadly; go round it.
    Pot,
};

/// One row of a tile: what stands in lanes 0, 1 and 2 at a distance into the tile.
struct TrackRow {
    float z = 0.0f;
    std::array<LaneThing, 3> lanes{};
};

/// The track's design: the tile length, the rows of the seven ordinary layouts, and the sizes of
/// the volumes of what stands on the track. Rows are 25 apart within a tile and 30 across tiles;
/// in every row at most one lane holds a thing that only a lane change passes, the others are free
/// or can be jumped or rolled, and only a middle row may close all three lanes; so at every speed
/// up to the fastest flight a lane change, a jump or a roll passes each row, even with a witch or
/// a bolt of lightning in one of its lanes.
namespace tracklayout {

/// Distance between consecutive tiles, and the length of each tile's ground volume (5 more, so
/// neighbouring grounds overlap and the bridge's offset leaves no gap).
inline constexpr float TILE_LENGTH = 80.0f;
inline constexpr float GROUND_LENGTH = TILE_LENGTH + 5.0f;
/// Width of a tile's ground volume.
inline constexpr float GROUND_WIDTH = 8.0f;
/// Centre x of each lane.
inline constexpr std::array<float, 3> LANE_X{-1.6f, 0.0f, 1.6f};
/// Number of ordinary layouts.
inline constexpr int LAYOUTS = 7;

/// The rows of ordinary layout `index` (0–6).
const std::vector<TrackRow>& Rows(int index);
/// The same rows with lanes 0 and 2 swapped.
std::vector<TrackRow> Mirrored(const std::vector<TrackRow>& rows);

/// The size of the trigger volume of a thing, and the height of its centre above the ground.
glm::vec3 VolumeSize(LaneThing thing);
float VolumeCentreHeight(LaneThing thing);

}  // namespace tracklayout
