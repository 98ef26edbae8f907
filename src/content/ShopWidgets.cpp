/*
 * Holds the building blocks of the shop: grid cells, purchase cards, the bundle grid and the two
 * covering panels. Cell turns a grid position into a placement, and Card and BundleCards build
 * their widgets inside such placements. Buttons, texts and panels that must be reached later are
 * returned or stored in the ShopMenuController, while the rest live on only as children of their
 * parent.
 */
#include "content/ShopWidgets.h"

#include <array>

#include "economy/ShopMenuController.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace shopui {

// Columns and rows count from 0, and both counts must be above 0 as they are divisors. Heights are
// measured from the bottom, so the row is subtracted from 1 to put row 0 at the top. Cell(1, 0, 3,
// 3) spans x from 0.33 to 0.67 and y from 0.67 to 1. The size of -24 around a centred pivot trims
// 12 from each side, leaving 24 between neighbours.
uikit::Place Cell(int column, int row, int columns, int rows) {
    const float width = 1.0f / static_cast<float>(columns);
    const float height = 1.0f / static_cast<float>(rows);
    return {{width * column, 1.0f - height * (row + 1)},
            {width * (column + 1), 1.0f - height * row},
            {0.5f, 0.5f},
            {0, 0},
            {-24, -24}};
}

CardParts Card(engine::GameObject& parent, const std::string& name, const uikit::Place& place,
               std::string_view picture, const std::string& title, const std::string& price,
               std::string_view currencyPicture) {
    engine::GameObject& card = uikit::Panel(parent, name, place, colors::Card);
    // The button sits on the card's own panel, so the whole card takes the tap and not just the
    // price.
    auto& button = card.AddComponent<engine::Button>();
    engine::GameObject& art =
        uikit::Panel(card, "Picture", Place::Centered({0, 70}, {120, 120}), colors::Ink);
    // Relies on the panel having an Image component, as the pointer is used directly.
    art.GetComponent<engine::Image>()->setSprite(std::string(picture));
    uikit::Label(card, "Title", title, Place::Centered({0, -20}, {320, 90}), 34).bold = true;
    engine::GameObject& priceRow =
        uikit::Panel(card, "PriceRow", Place::Centered({0, -110}, {320, 64}), {0, 0, 0, 0});
    // With a currency picture at x = -100 the price shifts 30 to the right to make room; without
    // one it stays centred at 0.
    const bool withCurrency = !currencyPicture.empty();
    if (withCurrency) {
        engine::GameObject& coin =
            uikit::Panel(priceRow, "Currency", Place::Centered({-100, 0}, {54, 54}), colors::Ink);
        coin.GetComponent<engine::Image>()->setSprite(std::string(currencyPicture));
    }
    engine::Text& priceText = uikit::Label(
        priceRow, "Price", price, Place::Centered({withCurrency ? 30.0f : 0.0f, 0}, {240, 64}), 42,
        colors::Lantern);
    priceText.bold = true;
    return {&button, &priceText};
}

void BundleCards(engine::GameObject& parent, ShopMenuController& shop) {
    // One row of the bundle table. The last field is a pointer to a member of ShopMenuController,
    // so each row names the field its button goes to and a single loop can wire them all.
    struct Shown {
        const char* name;
        const char* title;
        const char* contents;
        int price;
        engine::Ref<engine::Button> ShopMenuController::*button;
    };
    const std::array<Shown, 4> bundles{{
        {"Osusu10", "OSUSU 1.0", "2 sandals\n1000 ASA", 2,
         &ShopMenuController::buttonOsusu10Purchase},
        {"OsusuPro", "OSUSU PRO", "2 sandals, 2 g.nut peels\n2 cowries, 5000 ASA", 9,
         &ShopMenuController::buttonOsusuProPurchase},
        {"OsusuProMax", "OSUSU PROMAX", "4 sandals, 4 g.nut peels\n7 cowries, 10000 ASA", 14,
         &ShopMenuController::buttonOsusuProMaxPurchase},
        {"OsusuMega", "MEGA OSUSU",
         "4 sandals, 4 g.nut peels\n4 cowries, 4 feathers\n4 calabash, 20000 ASA", 20,
         &ShopMenuController::buttonOsusuMegaPurchase},
    }};
    // Fills the grid row by row: index 2 goes to column 0, row 1. The count of 4 matches both the
    // table and the 2 × 2 grid, so a fifth bundle needs a change to all three.
    for (int index = 0; index < 4; ++index) {
        const Shown& bundle = bundles[index];
        engine::GameObject& card =
            uikit::Panel(parent, bundle.name, Cell(index % 2, index / 2, 2, 2), colors::Card);
        // Reads as shop.*(bundle.button), because the dot binds tighter than .*; it assigns the
        // new button to the field this row points at.
        shop.*bundle.button = &card.AddComponent<engine::Button>();
        uikit::Label(card, "Title", bundle.title, Place::FromTop(30, {460, 80}), 52,
                     colors::Lantern)
            .bold = true;
        uikit::Label(card, "Contents", bundle.contents, Place::Centered({0, 10}, {460, 220}), 34);
        engine::GameObject& priceRow =
            uikit::Panel(card, "PriceRow", Place::Centered({0, -150}, {320, 70}), {0, 0, 0, 0});
        engine::GameObject& coin =
            uikit::Panel(priceRow, "Currency", Place::Centered({-70, 0}, {60, 60}), colors::Ink);
        coin.GetComponent<engine::Image>()->setSprite(std::string("cowrie"));
        // The table's price is used for this text alone; the controller is handed the button
        // without it.
        uikit::Label(priceRow, "Price", std::to_string(bundle.price),
                     Place::Centered({30, 0}, {160, 70}), 50, colors::Lantern)
            .bold = true;
    }
}

// Both panels cover the whole parent and are switched off once built, so neither shows until it is
// activated through the reference stored in the controller.
void MessageAndLoadingPanels(engine::GameObject& parent, ShopMenuController& shop) {
    engine::GameObject& loading =
        uikit::Panel(parent, "ShopLoadingPanel", Place::Fill(), colors::Veil);
    uikit::Label(loading, "LoadingText", "Saving your purchase...",
                 Place::Centered({0, 0}, {900, 160}), 60);
    loading.SetActive(false);
    shop.loadingPanel = &loading;

    engine::GameObject& message =
        uikit::Panel(parent, "PurchaseSuccessPanel", Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Panel(message, "MessageCard", Place::Centered({0, 0}, {900, 620}), colors::Card);
    // Starts empty because the one panel serves different messages; the controller holds the text
    // to fill in.
    shop.purchaseSuccessPanelText = &uikit::Label(card, "PurchaseSuccessPanelText", "",
                                                  Place::Centered({0, 90}, {820, 340}), 54);
    shop.dismissPurchaseSuccessButton = &uikit::Button(card, "DismissPurchaseSuccessButton", "OK",
                                                       Place::Centered({0, -200}, {420, 140}));
    message.SetActive(false);
    shop.purchaseSuccesPanel = &message;
}

}  // namespace shopui
