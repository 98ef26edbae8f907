/*
 * Refreshes the counter texts, matching each kind to its text by `recordSlot` and skipping unset
 * ones.
 */
#include "frontend/CounterWidgets.h"

#include <string>

#include "foundation/PlayerData.h"

void CounterWidgets::Show(const PlayerData& player) const {
    for (const auto& item : ItemKinds()) {
        if (const auto& text = counts[item.recordSlot])
            text->text = std::to_string(CountOf(player, item.kind));
    }
}
