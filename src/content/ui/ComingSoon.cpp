/*
 * Builds a placeholder page: a root panel filling the parent, with a centred card that holds the
 * given title above a fixed notice.
 */
#include "content/ui/ComingSoon.h"

#include "content/ui/UiKit.h"
#include "engine/GameObject.h"

namespace uikit {

engine::GameObject& ComingSoonPage(engine::GameObject& parent, const std::string& name,
                                   const std::string& title) {
    engine::GameObject& page = Panel(parent, name, Place::Fill(), {0, 0, 0, 0});
    // Object names extend the page's, so "Shop" gives "ShopCard", "ShopTitle" and "ShopText".
    engine::GameObject& card =
        Panel(page, name + "Card", Place::Centered({0, 0}, {860, 420}), colors::Card);
    Label(card, name + "Title", title, Place::Centered({0, 80}, {800, 120}), 72, colors::Lantern)
        .bold = true;
    Label(card, name + "Text", "COMING SOON", Place::Centered({0, -60}, {800, 100}), 52,
          colors::Dim);
    return page;
}

}  // namespace uikit
