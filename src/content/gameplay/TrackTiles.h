#pragma once

#include <vector>

#include "engine/Template.h"

/// The tile templates of the track, for the track generator: seven ordinary tiles and five
/// power-up tiles for each region (0 north, 1 south, 2 east), and the bridge laid at a region
/// change. Each tile's root carries its ground volume (the first box volume of the tile, 85 long,
/// so the tiles stand 80 apart) and its rows of obstacles and evil pots, with lines of ASA coins,
/// a coconut and, on the power-up tiles, one power-up pickup between the rows.
namespace tracktiles {

/// The region's seven ordinary tiles.
std::vector<engine::TemplateRef> OrdinaryTiles(int region);
/// The region's five power-up tiles (calabash, feather, fura, groundnut peel, kitto).
std::vector<engine::TemplateRef> PowerUpTiles(int region);
/// The bridge over the river between regions.
engine::TemplateRef Bridge();

}  // namespace tracktiles
