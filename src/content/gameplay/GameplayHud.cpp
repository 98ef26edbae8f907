#include "content/gameplay/GameplayHud.h"

#include <functional>
#include <string>

#include "content/ui/UiKit.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "motion/GameplayController.h"
#include "run/GameManager.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

constexpr int HUD_SORTING_ORDER = 10;
constexpr glm::vec2 ITEM_SIZE{190.0f, 150.0f};
constexpr float ITEM_STEP = 165.0f;

// Calls a run controller operation from a button, once the controller is still there.
void BindTo(engine::Button& button, GameManager& run, void (GameManager::*operation)()) {
    button.AddListener([self = engine::Ref<GameManager>(run), operation] {
        if (GameManager* live = self.get()) (live->*operation)();
    });
}

Place TopLeft(glm::vec2 offset, glm::vec2 size) {
    return {{0, 1}, {0, 1}, {0, 1}, offset, size};
}
Place TopRight(glm::vec2 offset, glm::vec2 size) {
    return {{1, 1}, {1, 1}, {1, 1}, offset, size};
}
Place BottomRight(glm::vec2 offset, glm::vec2 size) {
    return {{1, 0}, {1, 0}, {1, 0}, offset, size};
}

// A counter: a small caption above its number.
engine::Ref<engine::Text> Counter(engine::GameObject& parent, const std::string& name,
                                  const std::string& caption, const Place& place) {
    engine::GameObject& box = uikit::Panel(parent, name, place, colors::Veil);
    uikit::Label(box, "Caption", caption, Place::FromTop(6, {place.size.x, 40}), 30, colors::Dim);
    return &uikit::Label(box, "Value", "0", Place::Centered({0, -18}, {place.size.x, 70}), 54,
                         colors::Ink);
}

// An item button with its count in the corner.
engine::Ref<engine::Button> ItemButton(engine::GameObject& parent, const std::string& name,
                                       const std::string& label, int slot,
                                       engine::Ref<engine::Text>& count) {
    engine::Button& button =
        uikit::Button(parent, name, label,
                      BottomRight({-24, 24 + ITEM_STEP * static_cast<float>(slot)}, ITEM_SIZE));
    button.gameObject()
        .transform()
        .Find("Label")
        ->gameObject()
        .GetComponent<engine::Text>()
        ->fontSize = 30;
    count = &uikit::Label(button.gameObject(), "Count", "0", TopRight({-8, -4}, {80, 50}), 38,
                          colors::Night, engine::Text::Alignment::UpperRight);
    return &button;
}

engine::GameObject& Dialog(engine::GameObject& canvas, const std::string& name,
                           const std::string& title, glm::vec2 cardSize) {
    // A full-screen veil: it takes the touches, so nothing under an open dialog can be pressed.
    engine::GameObject& veil = uikit::Panel(canvas, name, Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Panel(veil, "Card", Place::Centered({0, 0}, cardSize), colors::Card);
    uikit::Label(card, "Title", title, Place::FromTop(40, {cardSize.x - 60, 120}), 72,
                 colors::Lantern)
        .bold = true;
    veil.SetActive(false);
    return card;
}

}  // namespace

void BuildGameplayHud(engine::Engine& engine, GameManager& run) {
    engine::GameObject& canvas = uikit::Canvas(engine, "GameplayHud", HUD_SORTING_ORDER);

    run.scoreText = &uikit::Label(canvas, "ScoreText", "0000000", Place::FromTop(40, {560, 110}),
                                  92, colors::Ink);
    run.scoreText->bold = true;
    run.playerSpeedLevel = &uikit::Label(canvas, "SpeedLevelText", "x1",
                                         Place::FromTop(150, {300, 70}), 56, colors::Lantern);
    run.ASAText = Counter(canvas, "AsaCounter", "ASA", TopLeft({24, -30}, {200, 130}));
    run.coconutText =
        Counter(canvas, "CoconutCounter", "COCONUTS", TopLeft({24, -175}, {200, 130}));
    run.livesText = Counter(canvas, "LivesCounter", "LIVES", TopLeft({24, -320}, {200, 130}));
    run.playerRankText = Counter(canvas, "RankCounter", "RANK", TopRight({-190, -30}, {200, 130}));
    run.phoenixFeatherText =
        Counter(canvas, "PhoenixFeatherCounter", "PHOENIX", TopRight({-190, -175}, {200, 130}));
    run.divineBroomstickText =
        Counter(canvas, "DivineBroomstickCounter", "DIVINE", TopRight({-190, -320}, {200, 130}));
    run.calabashMultiplierIndicator = &uikit::Panel(canvas, "CalabashMultiplierIndicator",
                                                    Place::FromTop(230, {260, 80}), colors::Leaf);
    uikit::Label(*run.calabashMultiplierIndicator, "Label", "ASA x2", Place::Fill(), 48,
                 colors::Night)
        .bold = true;
    run.calabashMultiplierIndicator->SetActive(false);

    engine::Button& pause =
        uikit::Button(canvas, "PauseButton", "II", TopRight({-24, -30}, {150, 130}));
    BindTo(pause, run, &GameManager::PauseGame);

    // The item buttons slide in and out as one panel behind the inventory button.
    engine::GameObject& items = uikit::Panel(canvas, "InventoryMask", Place::Fill(), {0, 0, 0, 0});
    items.GetComponent<engine::Graphic>()->raycastTarget = false;
    run.featherButton = ItemButton(items, "FeatherButton", "FEATHER", 1, run.featherTextGameplay);
    run.gnutPeelButton =
        ItemButton(items, "GroundnutPeelButton", "G.NUT PEEL", 2, run.groundnutPeelTextGameplay);
    run.superSandalsButton =
        ItemButton(items, "SuperSandalsButton", "SANDALS", 3, run.kittoTextGameplay);
    run.broomstickButton =
        ItemButton(items, "BroomstickButton", "BROOM", 4, run.broomstickTextGameplay);
    run.furaButton = ItemButton(items, "FuraButton", "FURA", 5, run.furaTextGameplay);
    run.calabashButton = ItemButton(items, "CalabashButton", "CALABASH", 6, run.calabashText);
    engine::Ref<engine::Text> unusedCount;
    run.coconutButton = ItemButton(items, "CoconutButton", "COCONUT", 7, unusedCount);
    unusedCount->gameObject().SetActive(false);
    items.SetActive(false);

    engine::Button& inventory =
        uikit::Button(canvas, "InventoryButton", "ITEMS", BottomRight({-24, 24}, ITEM_SIZE));
    auto& slider = inventory.gameObject().AddComponent<GameplayController>();
    slider.inventoryButtonAnim = &inventory.gameObject().AddComponent<engine::Animator>();
    slider.inventoryMask = items;
    inventory.AddListener([slider = engine::Ref<GameplayController>(slider)] {
        if (slider) slider->InventoryButton();
    });

    engine::GameObject& pauseCard = Dialog(canvas, "PausePanel", "PAUSED", {920, 1380});
    run.pausePanel = pauseCard.transform().parent()->gameObject();
    BindTo(uikit::Button(pauseCard, "ResumeButton", "RESUME", Place::FromTop(200, {640, 130})), run,
           &GameManager::ResumeGame);
    BindTo(uikit::Button(pauseCard, "PlayAgainButton", "RESTART", Place::FromTop(350, {640, 130})),
           run, &GameManager::DoPlayAgain);
    BindTo(uikit::Button(pauseCard, "HomeButton", "HOME", Place::FromTop(500, {640, 130}),
                         colors::Ember),
           run, &GameManager::GoHome);
    uikit::Label(pauseCard, "ShopTitle", "BUY WITH ASA", Place::FromTop(690, {800, 80}), 48,
                 colors::Dim);
    auto buy = [&](const char* name, std::string_view product, int price, float y) {
        std::string label = std::string(product) + "  " + std::to_string(price);
        return engine::Ref<engine::Button>(
            &uikit::Button(pauseCard, name, label, Place::FromTop(y, {760, 120}), colors::Leaf));
    };
    run.pausePurchaseFeather =
        buy("BuyFeatherButton", GameManager::FEATHER, GameManager::SEVEN_HUNDRED_FIFTY, 790);
    run.pausePurchaseGnutPeel =
        buy("BuyGroundnutPeelButton", GameManager::GNUTPEEL, GameManager::FOUR_HUNDRED, 925);
    run.pausePurchaseSuperSandals = buy("BuySuperSandalsButton", GameManager::SUPERSANDALS,
                                        GameManager::SEVEN_HUNDRED_FIFTY, 1060);
    run.pausePurchaseBroomstick =
        buy("BuyBroomstickButton", GameManager::BROOMSTICK, GameManager::SEVEN_HUNDRED_FIFTY, 1195);

    engine::GameObject& overCard = Dialog(canvas, "GameOverPanel", "SAVE ME!", {920, 900});
    run.gameOverPanel = overCard.transform().parent()->gameObject();
    run.buttonSaveMeCowry =
        &uikit::Button(overCard, "SaveMeCowryButton", "1 COWRIE", Place::FromTop(220, {640, 140}));
    run.buttonSaveMeWatchAd = &uikit::Button(overCard, "SaveMeWatchAdButton", "WATCH AN AD",
                                             Place::FromTop(390, {640, 140}), colors::Leaf);
    run.adButton = run.buttonSaveMeWatchAd;
    BindTo(uikit::Button(overCard, "DoneButton", "DONE", Place::FromTop(600, {640, 140}),
                         colors::Ember),
           run, &GameManager::DoDone);

    engine::GameObject& quitCard = Dialog(canvas, "SureToQuitPanel", "QUIT THIS RUN?", {920, 620});
    run.sureToQuitPanel = quitCard.transform().parent()->gameObject();
    uikit::Label(quitCard, "Warning", "This run will not be saved.", Place::FromTop(180, {820, 90}),
                 44, colors::Dim);
    BindTo(uikit::Button(quitCard, "YesQuitButton", "YES",
                         Place::Centered({-200, -170}, {340, 140}), colors::Ember),
           run, &GameManager::DoYesQuit);
    BindTo(uikit::Button(quitCard, "NoQuitButton", "NO", Place::Centered({200, -170}, {340, 140})),
           run, &GameManager::DoNoQuit);

    engine::GameObject& messageCard = Dialog(canvas, "PurchaseSuccessPanel", "", {900, 620});
    run.purchaseSuccessPanel = messageCard.transform().parent()->gameObject();
    run.purchaseSuccessPanelText = &uikit::Label(messageCard, "PurchaseSuccessPanelText", "",
                                                 Place::Centered({0, 80}, {820, 300}), 58);
    run.purchaseSuccessPanelDissmissBtn =
        &uikit::Button(messageCard, "DismissButton", "OK", Place::Centered({0, -200}, {420, 140}));
}
