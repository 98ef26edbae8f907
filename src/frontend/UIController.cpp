/*
 * Fills the price labels by two routes, so it works whether prices arrive before or after this
 * screen starts.
 */
#include "frontend/UIController.h"

#include "foundation/MyEvents.h"

void UIController::Start() {
    if (publishedPrices) IAPIntializationComplete(publishedPrices());
    if (MyEvents* events = MyEvents::current.get()) {
        events->onIAPIntializationComplete.Subscribe(
            *this,
            [this](const std::vector<std::string>& prices) { IAPIntializationComplete(prices); });
    }
}

void UIController::IAPIntializationComplete(const std::vector<std::string>& prices) {
    // With four prices, labels 0 to 3 change and 4 and 5 keep their text.
    for (std::size_t i = 0; i < cowryTexts.size() && i < prices.size(); ++i) {
        if (cowryTexts[i]) cowryTexts[i]->text = prices[i];
    }
}
