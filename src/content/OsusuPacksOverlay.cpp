/*
 * Builds the special packs overlay: a veil, a card on it, and on the card a ShopMenuController,
 * which gets the counters before the shopui helpers add bundle cards and message panels for it.
 * The root is returned inactive, so a caller has to switch it on.
 */
#include "content/MenuPages.h"
#include "content/ShopWidgets.h"
#include "content/ui/UiKit.h"
#include "economy/ShopMenuController.h"
#include "engine/Engine.h"

using uikit::Place;
namespace colors = uikit::colors;

engine::GameObject& BuildSpecialPacksOverlay(engine::Engine&, engine::GameObject& parent,
                                             const CounterWidgets& counters) {
    engine::GameObject& overlay =
        uikit::Panel(parent, "SpecialPacksOverlay", Place::Fill(), colors::Veil);
    engine::GameObject& card = uikit::Panel(overlay, "SpecialPacksCard",
                                            Place::Centered({0, 0}, {1040, 1500}), colors::Night);
    uikit::Label(card, "SpecialPacksTitle", "SPECIAL PACKS", Place::FromTop(30, {1000, 110}), 72,
                 colors::Lantern)
        .bold = true;
    auto& shop = card.AddComponent<ShopMenuController>();
    shop.counters = counters;
    // Stretches over the card, 40 narrower and 400 shorter: on the 1040 by 1500 card the grid is
    // 1000 by 1100, moved up by 10.
    const Place grid{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-40, -400}};
    shopui::BundleCards(uikit::Panel(card, "SpecialPacks", grid, {0, 0, 0, 0}), shop);
    uikit::Label(card, "SpecialPacksNote", "Bundles are paid in cowries",
                 Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {900, 80}}, 40, colors::Dim);
    shopui::MessageAndLoadingPanels(card, shop);
    overlay.SetActive(false);
    return overlay;
}
