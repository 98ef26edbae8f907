#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Bounds.h"

namespace engine {

class Collider;

/// The ground-plane cells (x, z) a volume covers in the broadphase; `large` when it covers too
/// many to list and is looked at by every query instead.
struct GridSpan {
    int x0 = 0;
    int z0 = 0;
    int x1 = -1;
    int z1 = -1;
    bool large = false;
    bool operator==(const GridSpan&) const = default;
};

/// A uniform grid over the ground plane of the volumes that do not move by themselves: a query
/// looks only at the cells its box covers, so its cost follows what is near, not what exists.
class BroadphaseGrid {
  public:
    /// Side of one cell in world units: a few coins or one obstacle across.
    static constexpr float CELL = 4.0f;
    /// A volume covering more cells than this is kept aside and looked at by every query.
    static constexpr int MOST_CELLS = 64;

    /// Puts `collider` where `box` lies, moving it when it was placed before.
    void Place(Collider& collider, const Bounds& box);
    /// Takes `collider` out of the grid.
    void Remove(Collider& collider);
    /// Appends to `found` every placed volume whose cells `box` touches, each once.
    void CollectNear(const Bounds& box, std::vector<Collider*>& found);

  private:
    static GridSpan SpanOf(const Bounds& box);
    static std::uint64_t CellKey(int x, int z);
    void Insert(Collider& collider, const GridSpan& span);
    void Erase(Collider& collider, const GridSpan& span);
    static void Mark(Collider& collider, std::uint64_t visit, std::vector<Collider*>& found);

    std::unordered_map<std::uint64_t, std::vector<Collider*>> cells;
    std::vector<Collider*> large;
    std::uint64_t visits = 0;
};

}  // namespace engine
