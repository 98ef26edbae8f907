#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

/// Puts the store's localised prices on the six cowry packs' labels once the store is ready.
class UIController : public engine::Component {
  public:
    /// Scene data: the labels of the 10, 25, 55, 100, 225 and 350 cowry packs, in that order.
    std::array<engine::Ref<engine::Text>, 6> cowryTexts;
    /// Scene data: the prices the store published last, for a screen opened after it was ready
    /// (unset: none).
    std::function<std::vector<std::string>()> publishedPrices;

    /// Shows the prices published last and follows the store-ready event of the scene's hub.
    void Start() override;
    /// Writes each pack's price exactly as the store gives it; a shorter list leaves the labels
    /// it has no price for as they were.
    void IAPIntializationComplete(const std::vector<std::string>& prices);
};
