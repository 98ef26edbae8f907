/*
 * Builds the shop page: a bar of three tab buttons, three panels of which one is active at a time
 * at the start, and the message and loading panels. One ShopMenuController on the page ties it
 * together: the builders write their buttons, texts and panels into its fields, and the tab
 * buttons call its Show methods. The controller and the tab panels must therefore exist before the
 * tabs are filled. Prices and amounts written here are text on the cards.
 */
#include <fmt/format.h>

#include <array>
#include <string>

#include "content/MenuPages.h"
#include "content/ShopWidgets.h"
#include "content/ui/UiKit.h"
#include "economy/IAPManager.h"
#include "economy/PurchaseButton.h"
#include "economy/ShopMenuController.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "frontend/UIController.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

using shopui::Card;
using shopui::Cell;

// One levelled power-up: its card, its six level panels and its price text.
void LeveledCard(engine::GameObject& tab, int column, int row, ItemKind kind,
                 const std::string& title, engine::Ref<engine::Button>& button,
                 std::vector<engine::Ref<engine::GameObject>>& panels,
                 engine::Ref<engine::Text>& priceText) {
    // "750" is only the text the card starts with; the price text goes back through priceText, so
    // the controller can change it.
    shopui::CardParts card = Card(tab, "Upgrade" + std::string(Item(kind).name),
                                  Cell(column, row, 3, 3), Item(kind).picture, title, "750", "asa");
    button = card.button;
    priceText = card.price;
    // Runs up to and including MAX_LEVEL, as level 0 has a panel too. Panels are appended in level
    // order, so a panel's index in the list is its level, which holds only if the list starts
    // empty. Level 2 reads "LEVEL 2/5", while MAX_LEVEL reads "MAX LEVEL".
    for (int level = 0; level <= ShopMenuController::MAX_LEVEL; ++level) {
        const std::string shown =
            level == ShopMenuController::MAX_LEVEL ? "MAX LEVEL" : fmt::format("LEVEL {}/5", level);
        engine::GameObject& panel =
            uikit::Panel(card.button->gameObject(), fmt::format("Level{}", level),
                         Place::Centered({0, -60}, {300, 50}), {0, 0, 0, 0});
        uikit::Label(panel, "LevelText", shown, Place::Fill(), 34, colors::Lantern).bold = true;
        // The panels of a card lie on the same spot, so only the one for level 0 starts active;
        // otherwise their texts would overlap.
        panel.SetActive(level == 0);
        panels.push_back(&panel);
    }
}

// A one-off purchase for ASA.
engine::Ref<engine::Button> ItemCard(engine::GameObject& tab, int column, int row, ItemKind kind,
                                     const std::string& title, int price) {
    // Only the button is kept. The price text is not handed on, so the controller gets no
    // reference to it from here.
    return Card(tab, "Buy" + std::string(Item(kind).name), Cell(column, row, 3, 3),
                Item(kind).picture, title, std::to_string(price), "asa")
        .button;
}

// Fills the nine cells of a 3 × 3 grid: four levelled cards, four one-off cards and the advert
// button in the last cell. Each button must land in the controller field of its own item, since
// that field is the link between the card and the purchase.
void BuildAsaTab(engine::GameObject& tab, ShopMenuController& shop) {
    LeveledCard(tab, 0, 0, ItemKind::SuperSandals, "SANDALS", shop.buttonUpgradeSuperSandals,
                shop.secondsPanelSandals, shop.sandalsPriceText);
    LeveledCard(tab, 1, 0, ItemKind::Feather, "FEATHER", shop.buttonUpgradeFeather,
                shop.secondsPanelFeather, shop.featherPriceText);
    LeveledCard(tab, 2, 0, ItemKind::Broomstick, "BROOMSTICK", shop.buttonUpgradeBroomstick,
                shop.secondsPanelBroomstick, shop.broomstickPriceText);
    LeveledCard(tab, 0, 1, ItemKind::Calabash, "CALABASH", shop.buttonUpgradeCalabash,
                shop.secondsPanelCalabash, shop.calabashPriceText);
    shop.buttonUpgradeGroundnutpeel =
        ItemCard(tab, 1, 1, ItemKind::GroundnutPeel, "G.NUT PEEL\nUPGRADE", 400);
    shop.buttonUpgradeDivineBroomstick =
        ItemCard(tab, 2, 1, ItemKind::DivineBroomstick, "DIVINE\nBROOMSTICK", 3000);
    shop.buttonUpgradePhoenixFeather =
        ItemCard(tab, 0, 2, ItemKind::PhoenixFeather, "PHOENIX\nFEATHER", 2500);
    shop.buttonUpgradeCoconut = ItemCard(tab, 1, 2, ItemKind::Coconut, "COCONUT", 400);
    engine::Button& advert = uikit::Button(tab, "WatchAdForAsaButton", "WATCH AN AD\n+500 ASA",
                                           Cell(2, 2, 3, 3), colors::Leaf);
    if (auto* label = advert.gameObject().GetComponentInChildren<engine::Text>())
        label->fontSize = 40;
    shop.buttonWatchAdForAsa = &advert;
}

void BuildCowryTab(engine::GameObject& tab, ShopMenuController& shop) {
    // The two arrays are paired by index: pack 2 shows "80000 ASA" for 60 cowries. The controller
    // receives the buttons and not these numbers, so buttonCowryPacks must keep the same order.
    constexpr std::array<int, 6> ASA_PACK_PRICES{5, 25, 60, 110, 430, 1050};
    constexpr std::array<int, 6> ASA_PACK_AMOUNTS{7000, 35000, 80000, 150000, 600000, 1500000};
    for (int index = 0; index < 6; ++index) {
        // The tab is a grid of 3 columns and 4 rows, and the ASA packs take the upper two rows.
        // Index 4 falls in column 4 % 3 = 1, row 4 / 3 = 1.
        shop.buttonCowryPacks[index] =
            Card(tab, fmt::format("AsaPack{}", index), Cell(index % 3, index / 3, 3, 4), "asa",
                 fmt::format("{} ASA", ASA_PACK_AMOUNTS[index]),
                 std::to_string(ASA_PACK_PRICES[index]), "cowrie")
                .button;
    }
    // A group, not a panel: a panel over the whole tab would take the taps of the ASA packs.
    engine::GameObject& realMoney = uikit::Group(tab, "CowryPacks", Place::Fill());
    auto& labels = realMoney.AddComponent<UIController>();
    // The store is looked up at each call rather than captured here, so the page can be built
    // before a store exists. Without one the list of prices is empty.
    labels.publishedPrices = [] {
        const IAPManager* store = IAPManager::instance.get();
        return store ? store->publishedPrices() : std::vector<std::string>{};
    };
    constexpr std::array<int, 6> COWRIES{10, 25, 55, 100, 225, 350};
    for (int index = 0; index < 6; ++index) {
        // The added 2 puts these cards in the lower two rows: index 4 lands in column 1, row 3.
        // The empty currency name leaves out the coin picture, and "..." stands there until a
        // price text is set.
        shopui::CardParts card = Card(realMoney, fmt::format("CowryPack{}", COWRIES[index]),
                                      Cell(index % 3, 2 + index / 3, 3, 4), "cowrie",
                                      fmt::format("{} COWRIES", COWRIES[index]), "...", "");
        auto& pack = card.button->gameObject().AddComponent<PurchaseButton>();
        // The index is cast straight to the enum, so the order of COWRIES must match the order of
        // the PurchaseType values. Inserting an amount in the middle would tie later cards to the
        // wrong purchase.
        pack.purchaseType = static_cast<PurchaseButton::PurchaseType>(index);
        engine::Ref<PurchaseButton> packRef = &pack;
        card.button->AddListener([packRef] {
            if (packRef) packRef->ClickPurchaseButton();
        });
        // Stored under the pack's own index, so price text, amount and purchase type share one
        // numbering.
        labels.cowryTexts[index] = card.price;
    }
}

void BuildPacksTab(engine::GameObject& tab, ShopMenuController& shop) {
    shopui::BundleCards(tab, shop);
}

}  // namespace

engine::GameObject& BuildShopPage(engine::Engine& engine, engine::GameObject& parent,
                                  const CounterWidgets& counters) {
    engine::GameObject& page = uikit::Panel(parent, "ShopPage", Place::Fill(), {0, 0, 0, 0});
    // Added before any widget, because the code below and the tab builders store what they create
    // in its fields.
    auto& shop = page.AddComponent<ShopMenuController>();
    shop.counters = counters;
    shop.litTabColor = colors::Lantern;
    shop.unlitTabColor = colors::Leaf;

    engine::GameObject& tabBar =
        uikit::Panel(page, "ShopTabs", Place::FromTop(10, {1020, 120}), {0, 0, 0, 0});
    const std::array<std::string, 3> tabNames{"ASA SHOP", "COWRY SHOP", "OSUSU PACKS"};
    for (int tab = 0; tab < 3; ++tab) {
        // The buttons sit 340 apart, at x = -340, 0 and 340. Being 320 wide, they leave gaps of 20
        // and span 1000 of the bar's 1020.
        engine::Button& button =
            uikit::Button(tabBar, "ShopTab" + std::to_string(tab), tabNames[tab],
                          Place::Centered({-340.0f + 340.0f * tab, 0}, {320, 110}), colors::Leaf);
        // The longest name, "OSUSU PACKS", keeps a margin inside its button at this size.
        if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>())
            label->fontSize = 34;
        shop.tabFaces[static_cast<std::size_t>(tab)] =
            button.gameObject().GetComponent<engine::Image>();
        engine::Ref<ShopMenuController> controller = &shop;
        // The tab number is captured by value, as the loop variable is gone when a tap comes. The
        // Ref lets the listener do nothing once the controller no longer exists.
        button.AddListener([controller, tab] {
            if (!controller) return;
            if (tab == 0) controller->ShowAsa();
            if (tab == 1) controller->ShowCowry();
            if (tab == 2) controller->ShowPecks();
        });
    }
    // Stretches over the page but 20 narrower and 150 shorter, held at the bottom edge. That keeps
    // the top 150 free for the tab bar, which ends at 10 + 120 = 130.
    const Place below{{0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {-20, -150}};
    const std::array<std::string, 3> panelNames{"AsaTab", "CowryTab", "PecksTab"};
    for (int tab = 0; tab < 3; ++tab) {
        engine::GameObject& panel = uikit::Panel(page, panelNames[tab], below, {0, 0, 0, 0});
        // Only the first tab starts active. The order of panelNames must follow tabNames and the
        // builder calls below, since all three go by the same index.
        panel.SetActive(tab == 0);
        shop.menuPanels[tab] = &panel;
    }
    BuildAsaTab(*shop.menuPanels[0], shop);
    BuildCowryTab(*shop.menuPanels[1], shop);
    BuildPacksTab(*shop.menuPanels[2], shop);
    shopui::MessageAndLoadingPanels(page, shop);
    (void)engine;
    return page;
}
