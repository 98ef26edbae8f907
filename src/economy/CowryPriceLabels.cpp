/*
 * Fills the price texts from the list published last, then again on each new list, so a screen
 * opened after the store answered still shows prices.
 */
#include "economy/CowryPriceLabels.h"

#include "economy/IAPManager.h"
#include "foundation/MyEvents.h"

void CowryPriceLabels::Start() {
    std::vector<std::string> last;
    if (IAPManager* store = IAPManager::instance.get()) last = store->publishedPrices();
    Show(last);
    if (MyEvents* events = MyEvents::current.get())
        events->onIAPIntializationComplete.Subscribe(*this, [this](const std::vector<std::string>& prices) { Show(prices); });
}

void CowryPriceLabels::Show(const std::vector<std::string>& prices) {
    for (std::size_t index = 0; index < labels.size(); ++index) {
        if (!labels[index]) continue;
        // A list shorter than the labels, or an empty price in it, leaves that label at the
        // waiting text.
        labels[index]->text = index < prices.size() && !prices[index].empty() ? prices[index] : waitingText;
    }
}
