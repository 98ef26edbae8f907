#pragma once

#include "engine/Component.h"

/// Sits on a cowry pack's button and names the pack it sells.
class PurchaseButton : public engine::Component {
  public:
    /// The six packs.
    enum class PurchaseType {
        cowry10 = 0,
        cowry25 = 1,
        cowry55 = 2,
        cowry100 = 3,
        cowry225 = 4,
        cowry350 = 5
    };

    /// Scene data: the pack this button sells.
    PurchaseType purchaseType = PurchaseType::cowry10;

    /// Starts buying the pack through the live `IAPManager`.
    void ClickPurchaseButton();
};
