/*
 * Lays out counter chips in two groups, a bar of three and a grid for the remaining kinds, and
 * records each chip in the CounterWidgets set under its item kind. The bar creates that set and
 * the grid adds to it, so one set can serve both.
 */
#include "content/ui/CounterBar.h"

#include <string>

#include "engine/GameObject.h"

namespace uikit {

namespace {

// The kinds the bar shows; every other kind is an item of the grid.
bool OnTheBar(ItemKind kind) {
    return kind == ItemKind::Asa || kind == ItemKind::Cowrie || kind == ItemKind::Coconut;
}

std::string ObjectName(const ItemKindInfo& item) {
    std::string name(item.name);
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return "Count_" + name;
}

}  // namespace

CounterWidgets BuildCounterBar(engine::GameObject& parent, const Place& place) {
    CounterWidgets counters;
    engine::GameObject& bar = Group(parent, "CounterBar", place);
    const ItemKind shown[] = {ItemKind::Asa, ItemKind::Cowrie, ItemKind::Coconut};
    // Two gaps of 20 units come off first: a place 1040 wide gives chips of about 333.3, centred
    // at -353.3, 0 and 353.3.
    const float width = (place.size.x - 40.0f) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const ItemKindInfo& item = Item(shown[i]);
        const float x = (width + 20.0f) * static_cast<float>(i - 1);
        counters[item.kind] = &Chip(bar, ObjectName(item), std::string(item.picture),
                                    Place::Centered({x, 0}, {width, place.size.y}), 58);
    }
    return counters;
}

void BuildItemCounters(engine::GameObject& parent, const Place& place, CounterWidgets& counters) {
    engine::GameObject& grid = Group(parent, "ItemCounters", place);
    const glm::vec2 cell{(place.size.x - 30.0f) / 4.0f, (place.size.y - 10.0f) / 2.0f};
    int index = 0;
    for (const ItemKindInfo& item : ItemKinds()) {
        if (OnTheBar(item.kind)) continue;
        // Columns sit at -1.5, -0.5, 0.5 and 1.5 steps from the centre; the first four chips form
        // the upper row.
        const glm::vec2 at{(cell.x + 10.0f) * static_cast<float>(index % 4 - 1.5f),
                           (cell.y + 10.0f) * (index < 4 ? 0.5f : -0.5f)};
        counters[item.kind] =
            &Chip(grid, ObjectName(item), std::string(item.picture), Place::Centered(at, cell), 50);
        // Counts only the chips placed, so skipped kinds leave no holes.
        ++index;
    }
}

}  // namespace uikit
