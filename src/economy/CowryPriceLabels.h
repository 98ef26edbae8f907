#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

/// Shows the store's localised prices of the six cowry packs: the list `IAPManager` published
/// last when the screen opens, and every list published while it is open.
class CowryPriceLabels : public engine::Component {
  public:
    /// Scene data: the price texts, in pack order (any may be left unset).
    std::array<engine::Ref<engine::Text>, 6> labels;
    /// Shown until the store has told its prices.
    std::string waitingText = "...";

    /// Writes the last published prices and listens for new ones.
    void Start() override;
    /// Writes `prices` (in pack order) into the labels.
    void Show(const std::vector<std::string>& prices);
};
