/*
 * Sorts colliders into square x-z cells so that a query visits only nearby lists. Each collider's
 * `slot` remembers whether it is placed, under which span, and which query last found it; placing,
 * erasing and marking all depend on that record matching the lists. Height is ignored and boxes
 * are not compared, so a query yields candidates that may not overlap its box.
 */
#include "engine/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"

namespace engine {

namespace {

// Cells far beyond any track are clamped, so a stray huge or infinite box still has a span.
constexpr float FARTHEST_CELL = 1.0e8f;

int CellOf(float coordinate) {
    // Rounds down rather than towards zero: -1 / 4 is -0.25 and belongs to cell -1, where a bare
    // cast would give 0 and merge the cells on both sides of the origin.
    float cell = std::floor(coordinate / BroadphaseGrid::CELL);
    return static_cast<int>(std::clamp(cell, -FARTHEST_CELL, FARTHEST_CELL));
}

}  // namespace

GridSpan BroadphaseGrid::SpanOf(const Bounds& box) {
    // A box with a NaN corner fails every overlap test; keeping it aside is the safe answer.
    if (!(box.min.x <= box.max.x && box.min.z <= box.max.z)) return GridSpan{.large = true};
    GridSpan span{CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
    // Counted in 64 bits, because two clamped sides of about 200 million cells each multiply far
    // past the range of int.
    auto across = static_cast<long long>(span.x1) - span.x0 + 1;
    auto along = static_cast<long long>(span.z1) - span.z0 + 1;
    // A box from 0 to 10 in x and 0 to 3 in z covers cells 0 to 2 by 0 to 0, so 3 cells. Exactly
    // 64 cells are still listed; 65 are not.
    span.large = across * along > MOST_CELLS;
    return span;
}

std::uint64_t BroadphaseGrid::CellKey(int x, int z) {
    // Both halves pass through 32 unsigned bits, so a negative z cannot spread its sign over the x
    // half.
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(z);
}

void BroadphaseGrid::Place(Collider& collider, const Bounds& box) {
    GridSpan span = SpanOf(box);
    if (collider.slot.placed) {
        // Moving within the same cells changes no list, so it costs only the span comparison.
        if (collider.slot.span == span) return;
        // Erases by the stored span, not the new one, since that is where the lists hold the
        // collider.
        Erase(collider, collider.slot.span);
    }
    Insert(collider, span);
}

void BroadphaseGrid::Remove(Collider& collider) {
    if (collider.slot.placed) Erase(collider, collider.slot.span);
}

void BroadphaseGrid::Insert(Collider& collider, const GridSpan& span) {
    collider.slot.placed = true;
    collider.slot.span = span;
    if (span.large) {
        large.push_back(&collider);
        return;
    }
    for (int x = span.x0; x <= span.x1; ++x) {
        for (int z = span.z0; z <= span.z1; ++z) cells[CellKey(x, z)].push_back(&collider);
    }
}

void BroadphaseGrid::Erase(Collider& collider, const GridSpan& span) {
    collider.slot.placed = false;
    // Fills the gap with the last entry instead of shifting the rest, so lists keep no order.
    auto drop = [&collider](std::vector<Collider*>& list) {
        auto found = std::find(list.begin(), list.end(), &collider);
        if (found == list.end()) return;
        *found = list.back();
        list.pop_back();
    };
    if (span.large) {
        drop(large);
        return;
    }
    for (int x = span.x0; x <= span.x1; ++x) {
        for (int z = span.z0; z <= span.z1; ++z) {
            auto cell = cells.find(CellKey(x, z));
            if (cell == cells.end()) continue;
            drop(cell->second);
            // Cells behind the runner empty as the track goes: forget them.
            if (cell->second.empty()) cells.erase(cell);
        }
    }
}

void BroadphaseGrid::Mark(Collider& collider, std::uint64_t visit, std::vector<Collider*>& found) {
    // A collider listed in several cells carries this query's number after its first find, so it
    // is added once without searching `found`.
    if (collider.slot.visit == visit) return;
    collider.slot.visit = visit;
    found.push_back(&collider);
}

void BroadphaseGrid::CollectNear(const Bounds& box, std::vector<Collider*>& found) {
    const std::uint64_t visit = ++visits;
    for (Collider* collider : large) Mark(*collider, visit, found);
    GridSpan span = SpanOf(box);
    auto covered = (static_cast<long long>(span.x1) - span.x0 + 1) *
                   (static_cast<long long>(span.z1) - span.z0 + 1);
    // With 100 cells covered and 30 occupied, reading the occupied ones is shorter; with 5000
    // occupied, the loop below is. A NaN box has x1 below x0 and would make that loop visit
    // nothing, so it also reads every cell.
    if (span.large && (span.x1 < span.x0 || covered > static_cast<long long>(cells.size()))) {
        // A query wider than the occupied cells reads them all instead.
        for (auto& [key, members] : cells) {
            for (Collider* collider : members) Mark(*collider, visit, found);
        }
        return;
    }
    for (int x = span.x0; x <= span.x1; ++x) {
        for (int z = span.z0; z <= span.z1; ++z) {
            auto cell = cells.find(CellKey(x, z));
            if (cell == cells.end()) continue;
            for (Collider* collider : cell->second) Mark(*collider, visit, found);
        }
    }
}

}  // namespace engine
