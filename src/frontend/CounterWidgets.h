#pragma once

#include <array>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ItemKinds.h"

class PlayerData;

/// The one set of count texts a menu screen shows, one per kind of held thing; every controller
/// of the screen (main menu, shop, leaderboard, daily reward) writes the same set.
struct CounterWidgets {
    /// The text of each kind, indexed by its record slot; a null entry is a count the screen does
    /// not show.
    std::array<engine::Ref<engine::Text>, ITEM_KIND_COUNT> counts;

    /// The text of `kind` (may be null).
    engine::Ref<engine::Text>& operator[](ItemKind kind) {
        return counts[static_cast<std::size_t>(kind)];
    }
    const engine::Ref<engine::Text>& operator[](ItemKind kind) const {
        return counts[static_cast<std::size_t>(kind)];
    }

    /// Writes every shown count from the profile, as plain decimal text without grouping.
    void Show(const PlayerData& player) const;
};
