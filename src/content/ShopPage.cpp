#include "content/MenuPages.h"
#include "content/ui/ComingSoon.h"

engine::GameObject& BuildShopPage(engine::Engine&, engine::GameObject& parent, const CounterWidgets&) {
    return uikit::ComingSoonPage(parent, "ShopPage", "SHOP");
}
