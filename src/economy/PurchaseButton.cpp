/*
 * Turns a press on a pack's button into the matching BuyCowry call on the live IAPManager, chosen
 * by purchaseType. Without a live manager the press does nothing; a new pack type needs its own
 * case here.
 */
#include "economy/PurchaseButton.h"

#include "economy/IAPManager.h"

void PurchaseButton::ClickPurchaseButton() {
    IAPManager* store = IAPManager::instance.get();
    if (!store) return;
    switch (purchaseType) {
        case PurchaseType::cowry10:
            store->BuyCowry10();
            break;
        case PurchaseType::cowry25:
            store->BuyCowry25();
            break;
        case PurchaseType::cowry55:
            store->BuyCowry55();
            break;
        case PurchaseType::cowry100:
            store->BuyCowry100();
            break;
        case PurchaseType::cowry225:
            store->BuyCowry225();
            break;
        case PurchaseType::cowry350:
            store->BuyCowry350();
            break;
    }
}
