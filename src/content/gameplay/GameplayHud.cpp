/*
 * Builds the widgets of a run on one canvas in a single pass and stores them in the fields of the
 * run controller, which then reaches them without a search by name. Small helpers make the
 * repeated shapes (chips, item buttons, dialog cards), and the one public function places them.
 * The texts set here are only starting values; later changes come through the stored references.
 * Some buttons get their action here through BindTo, while the item, purchase and revive buttons
 * are handed over with no listener. The build has to run before anything reads those fields.
 */
#include "content/gameplay/GameplayHud.h"

#include <functional>
#include <string>

#include "content/art/AppPictures.h"
#include "content/gameplay/PauseKey.h"
#include "content/ui/UiKit.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "motion/GameplayController.h"
#include "run/ControlHints.h"
#include "run/GameManager.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

using art::AppPictures;

constexpr int HUD_SORTING_ORDER = 10;
constexpr glm::vec2 ITEM_SIZE{190.0f, 150.0f};
// From one item button's bottom edge to the next: 15 more than the button's height of 150, which
// is the gap between them.
constexpr float ITEM_STEP = 165.0f;
// The counters stand in a column down each side of the score, one chip under another.
constexpr glm::vec2 CHIP_SIZE{236.0f, 100.0f};
// Leaves a gap of 12 under a chip of height 100; a taller chip needs a larger step.
constexpr float CHIP_STEP = 112.0f;
constexpr float TOP_MARGIN = 30.0f;
constexpr float SIDE_MARGIN = 24.0f;
constexpr float COUNTER_FONT = 54.0f;
// The rank chip stands under the pause button, clear of the score, so it may be wider than the
// others: a rank of five digits fits it.
constexpr glm::vec2 RANK_CHIP_SIZE{300.0f, CHIP_SIZE.y};
constexpr float RANK_FONT = 46.0f;
// The inventory button's label, with room to either side.
constexpr float INVENTORY_FONT = 44.0f;

// Calls a run controller operation from a button, once the controller is still there.
void BindTo(engine::Button& button, GameManager& run, void (GameManager::*operation)()) {
    // The listener holds a Ref and tests it at each press, because the button may outlive the
    // controller; a captured plain reference would then dangle.
    button.AddListener([self = engine::Ref<GameManager>(run), operation] {
        if (GameManager* live = self.get()) (live->*operation)();
    });
}

// Anchor and pivot are all the top left corner, so the offset runs from the parent's corner to the
// widget's own: positive x goes right, and y must be negative to go down.
Place TopLeft(glm::vec2 offset, glm::vec2 size) {
    return {{0, 1}, {0, 1}, {0, 1}, offset, size};
}
// Here x must be negative to stay inside the parent, and a wider widget grows to the left while
// its right edge stays put.
Place TopRight(glm::vec2 offset, glm::vec2 size) {
    return {{1, 1}, {1, 1}, {1, 1}, offset, size};
}
// Here x is negative and y positive to stay inside the parent, so widgets stack upwards.
Place BottomRight(glm::vec2 offset, glm::vec2 size) {
    return {{1, 0}, {1, 0}, {1, 0}, offset, size};
}

Place LeftMiddle(glm::vec2 offset, glm::vec2 size) {
    return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, offset, size};
}

// One of the app's pictures, drawn in its own colours.
engine::GameObject& Icon(engine::GameObject& parent, const std::string& name, const char* picture,
                         const Place& place) {
    // The white tint leaves the picture's colours unchanged.
    engine::GameObject& icon = uikit::Panel(parent, name, place, glm::vec4(1.0f));
    auto* image = icon.GetComponent<engine::Image>();
    image->setSprite(std::string(picture));
    // Takes no touches, so a picture laid on a button leaves the press to the button.
    image->raycastTarget = false;
    return icon;
}

// A counter chip: the picture of what is counted, then its number.
engine::Ref<engine::Text> Counter(engine::GameObject& parent, const std::string& name,
                                  const char* picture, const Place& place,
                                  float fontSize = COUNTER_FONT) {
    engine::GameObject& chip = uikit::Panel(parent, name, place, colors::Veil);
    // The picture is a square with 8 free above and below. In a chip of 236 by 100 the side is 84:
    // the picture covers x 10 to 94, the number starts at 102 and is 122 wide, ending 12 short of
    // the right edge. A wider chip gives all its extra width to the number.
    const float side = place.size.y - 16.0f;
    Icon(chip, "Icon", picture, LeftMiddle({10, 0}, {side, side}));
    return &uikit::Label(chip, "Value", "0",
                         LeftMiddle({side + 18, 0}, {place.size.x - side - 30, place.size.y}),
                         fontSize, colors::Ink, engine::Text::Alignment::MiddleLeft);
}

// Where the chip of row `row` (0 at the top) stands on the left or right.
Place LeftChip(int row) {
    // Row 2, for example, has its top edge 30 + 112 * 2 = 254 below the top of the canvas.
    return TopLeft({SIDE_MARGIN, -TOP_MARGIN - CHIP_STEP * static_cast<float>(row)}, CHIP_SIZE);
}
// Row 0 on this side is the pause button's place, so the counters start at row 1.
Place RightChip(int row, glm::vec2 size = CHIP_SIZE) {
    return TopRight({-SIDE_MARGIN, -TOP_MARGIN - CHIP_STEP * static_cast<float>(row)}, size);
}

// The button must have a child named "Label" that carries a Text: both lookups are dereferenced
// directly.
engine::Text& LabelOf(engine::Button& button) {
    return *button.gameObject()
                .transform()
                .Find("Label")
                ->gameObject()
                .GetComponent<engine::Text>();
}

// An item button: the item's picture over its name, with its count in the corner.
engine::Ref<engine::Button> ItemButton(engine::GameObject& parent, const std::string& name,
                                       const std::string& label, const char* picture, int slot,
                                       engine::Ref<engine::Text>& count) {
    // Slot 0 would be the place of the inventory button itself, so items use slots from 1 up: slot
    // 1 stands at 24 + 165 = 189 from the bottom.
    engine::Button& button =
        uikit::Button(parent, name, label,
                      BottomRight({-24, 24 + ITEM_STEP * static_cast<float>(slot)}, ITEM_SIZE));
    // The picture fills the button from 10 to 106 of its 150 height, so the name is made small and
    // moved to the lower edge.
    engine::Text& text = LabelOf(button);
    text.fontSize = 26;
    text.alignment = engine::Text::Alignment::LowerCenter;
    Icon(button.gameObject(), "Icon", picture, Place::FromTop(10, {96, 96}));
    // The count text goes out through the reference parameter and the button through the return
    // value, so one call fills both of the controller's fields for an item.
    count = &uikit::Label(button.gameObject(), "Count", "0", TopRight({-8, -4}, {80, 50}), 38,
                          colors::Night, engine::Text::Alignment::UpperRight);
    return &button;
}

// Returns the card, to which the caller adds its content, and not the veil, which is the object to
// switch on and off; callers reach the veil as the card's parent. The title ends 160 below the
// card's top, so content should start lower than that.
engine::GameObject& Dialog(engine::GameObject& canvas, const std::string& name,
                           const std::string& title, glm::vec2 cardSize) {
    // A full-screen veil: it takes the touches, so nothing under an open dialog can be pressed.
    engine::GameObject& veil = uikit::Panel(canvas, name, Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Panel(veil, "Card", Place::Centered({0, 0}, cardSize), colors::Card);
    uikit::Label(card, "Title", title, Place::FromTop(40, {cardSize.x - 60, 120}), 72,
                 colors::Lantern)
        .bold = true;
    // Hiding the veil hides the card and everything added to it later, so a dialog can be filled
    // while it is closed.
    veil.SetActive(false);
    return card;
}

// The first run's control hints: they take no touches, so the run plays on under them.
void AddControlHints(engine::GameObject& canvas) {
    engine::GameObject& card =
        uikit::Panel(canvas, "ControlHints", Place::Centered({0, -120}, {900, 420}), colors::Veil);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    const char* lines[] = {"SWIPE \xE2\x86\x90 \xE2\x86\x92  or arrow keys: change lane",
                           "SWIPE \xE2\x86\x91  or \xE2\x86\x91: jump",
                           "SWIPE \xE2\x86\x93  or \xE2\x86\x93: roll",
                           "DOUBLE TAP: throw a coconut"};
    // Lines are 90 high at a step of 92; the last starts at 30 + 92 * 3 = 306 and ends at 396,
    // inside the card's 420. The loop's bound must match the number of lines.
    for (int i = 0; i < 4; ++i) {
        uikit::Label(card, "Hint", lines[i],
                     Place::FromTop(30.0f + 92.0f * static_cast<float>(i), {860, 90}), 44,
                     i == 3 ? colors::Dim : colors::Ink);
    }
    // The component sits on the same card that it is given as its hints.
    card.AddComponent<ControlHints>().hints = card;
}

}  // namespace

void BuildGameplayHud(engine::Engine& engine, GameManager& run) {
    engine::GameObject& canvas = uikit::Canvas(engine, "GameplayHud", HUD_SORTING_ORDER);
    canvas.AddComponent<PauseKey>();

    // The score stands between the two columns of counters, the pause button tops the right one.
    run.scoreText = &uikit::Label(canvas, "ScoreText", "0000000",
                                  Place::FromTop(TOP_MARGIN, {520, 110}), 92, colors::Ink);
    run.scoreText->bold = true;
    // The score ends at 30 + 110 = 140, where this label begins; it ends at 210, and the
    // multiplier badge below starts at 220.
    run.playerSpeedLevel = &uikit::Label(canvas, "SpeedLevelText", "x1",
                                         Place::FromTop(140, {300, 70}), 56, colors::Lantern);
    run.ASAText = Counter(canvas, "AsaCounter", AppPictures::ASA, LeftChip(0));
    run.coconutText = Counter(canvas, "CoconutCounter", AppPictures::COCONUT, LeftChip(1));
    run.livesText = Counter(canvas, "LivesCounter", AppPictures::LIFE, LeftChip(2));
    run.playerRankText =
        Counter(canvas, "RankCounter", AppPictures::RANK, RightChip(1, RANK_CHIP_SIZE), RANK_FONT);
    run.phoenixFeatherText =
        Counter(canvas, "PhoenixFeatherCounter", AppPictures::PHOENIX_FEATHER, RightChip(2));
    run.divineBroomstickText =
        Counter(canvas, "DivineBroomstickCounter", AppPictures::DIVINE_BROOMSTICK, RightChip(3));
    run.calabashMultiplierIndicator = &uikit::Panel(canvas, "CalabashMultiplierIndicator",
                                                    Place::FromTop(220, {260, 80}), colors::Leaf);
    uikit::Label(*run.calabashMultiplierIndicator, "Label", "ASA x2", Place::Fill(), 48,
                 colors::Night)
        .bold = true;
    // Starts hidden; the controller holds the panel itself, so it can show the badge and its label
    // together.
    run.calabashMultiplierIndicator->SetActive(false);

    // Takes the corner and the height of a chip in row 0, so the rank chip in row 1 keeps the
    // usual gap of 12 below it.
    engine::Button& pause = uikit::Button(
        canvas, "PauseButton", "II", TopRight({-SIDE_MARGIN, -TOP_MARGIN}, {150, CHIP_SIZE.y}));
    BindTo(pause, run, &GameManager::PauseGame);

    // The item buttons slide in and out as one panel behind the inventory button.
    engine::GameObject& items = uikit::Panel(canvas, "InventoryMask", Place::Fill(), {0, 0, 0, 0});
    // This invisible panel covers the whole screen. If it took touches, an open inventory would
    // swallow those meant for the game and for other buttons.
    items.GetComponent<engine::Graphic>()->raycastTarget = false;
    // Slots count upwards from the inventory button and must differ from item to item, or two
    // buttons would overlap. The highest, slot 7, spans 1179 to 1329 from the bottom.
    run.featherButton = ItemButton(items, "FeatherButton", "FEATHER", AppPictures::FEATHER, 1,
                                   run.featherTextGameplay);
    run.gnutPeelButton = ItemButton(items, "GroundnutPeelButton", "G.NUT PEEL",
                                    AppPictures::GROUNDNUT_PEEL, 2, run.groundnutPeelTextGameplay);
    run.superSandalsButton = ItemButton(items, "SuperSandalsButton", "SANDALS", AppPictures::KITTO,
                                        3, run.kittoTextGameplay);
    run.broomstickButton = ItemButton(items, "BroomstickButton", "BROOM", AppPictures::BROOMSTICK,
                                      4, run.broomstickTextGameplay);
    run.furaButton =
        ItemButton(items, "FuraButton", "FURA", AppPictures::FURA, 5, run.furaTextGameplay);
    run.calabashButton =
        ItemButton(items, "CalabashButton", "CALABASH", AppPictures::CALABASH, 6, run.calabashText);
    run.coconutButton =
        ItemButton(items, "CoconutButton", "COCONUT", AppPictures::COCONUT, 7, run.coconutItemText);
    items.SetActive(false);

    // A child of the canvas and not of the item panel, so it stays on screen while the items are
    // hidden.
    engine::Button& inventory =
        uikit::Button(canvas, "InventoryButton", "ITEMS", BottomRight({-24, 24}, ITEM_SIZE));
    LabelOf(inventory).fontSize = INVENTORY_FONT;
    auto& slider = inventory.gameObject().AddComponent<GameplayController>();
    slider.inventoryButtonAnim = &inventory.gameObject().AddComponent<engine::Animator>();
    slider.inventoryMask = items;
    // The same guard as in BindTo, written out because BindTo only accepts operations of the run
    // controller.
    inventory.AddListener([slider = engine::Ref<GameplayController>(slider)] {
        if (slider) slider->InventoryButton();
    });

    AddControlHints(canvas);
    engine::GameObject& pauseCard = Dialog(canvas, "PausePanel", "PAUSED", {920, 1380});
    // The controller gets the veil: switching only the card would leave the veil over the screen,
    // still taking touches.
    run.pausePanel = pauseCard.transform().parent()->gameObject();
    BindTo(uikit::Button(pauseCard, "ResumeButton", "RESUME", Place::FromTop(200, {640, 130})), run,
           &GameManager::ResumeWithCountdown);
    // A child of the canvas and not of the pause card, so it can show while the pause panel is
    // hidden.
    engine::Text& countdown =
        uikit::Label(canvas, "ResumeCountdownText", "3", Place::Centered({0, 150}, {600, 400}), 320,
                     colors::Lantern);
    countdown.bold = true;
    countdown.gameObject().SetActive(false);
    run.resumeCountdownText = &countdown;
    BindTo(uikit::Button(pauseCard, "PlayAgainButton", "RESTART", Place::FromTop(350, {640, 130})),
           run, &GameManager::DoPlayAgain);
    BindTo(uikit::Button(pauseCard, "HomeButton", "HOME", Place::FromTop(500, {640, 130}),
                         colors::Ember),
           run, &GameManager::GoHome);
    uikit::Label(pauseCard, "ShopTitle", "BUY WITH ASA", Place::FromTop(690, {800, 80}), 48,
                 colors::Dim);
    // Each purchase shows the item on the left and its price in ASA on the right.
    auto buy = [&](const char* name, std::string_view product, const char* picture, int price,
                   float y) {
        // Adds no listener; the returned Ref is how the controller gets at the button. Across the
        // 760 width the picture covers 16 to 112, the name 128 to 540, the price 544 to 684 and
        // the coin 686 to 746, so a wider price must take its room from the name.
        engine::Button& button =
            uikit::Button(pauseCard, name, "", Place::FromTop(y, {760, 120}), colors::Leaf);
        uikit::Label(button.gameObject(), "Product", std::string(product),
                     LeftMiddle({128, 0}, {412, 120}), 40, colors::Night,
                     engine::Text::Alignment::MiddleLeft)
            .bold = true;
        Icon(button.gameObject(), "Icon", picture, LeftMiddle({16, 0}, {96, 96}));
        uikit::Label(button.gameObject(), "Price", std::to_string(price),
                     TopRight({-76, 0}, {140, 120}), 48, colors::Night,
                     engine::Text::Alignment::MiddleRight)
            .bold = true;
        Icon(button.gameObject(), "PriceIcon", AppPictures::ASA, TopRight({-14, -30}, {60, 60}));
        return engine::Ref<engine::Button>(&button);
    };
    // Names and prices come from the controller's own constants, so the menu follows when those
    // change. The rows are 135 apart, and the last ends at 1195 + 120 = 1315 in a card of 1380; a
    // fifth would need a taller card.
    run.pausePurchaseFeather = buy("BuyFeatherButton", GameManager::FEATHER, AppPictures::FEATHER,
                                   GameManager::SEVEN_HUNDRED_FIFTY, 790);
    run.pausePurchaseGnutPeel = buy("BuyGroundnutPeelButton", GameManager::GNUTPEEL,
                                    AppPictures::GROUNDNUT_PEEL, GameManager::FOUR_HUNDRED, 925);
    run.pausePurchaseSuperSandals = buy("BuySuperSandalsButton", GameManager::SUPERSANDALS,
                                        AppPictures::KITTO, GameManager::SEVEN_HUNDRED_FIFTY, 1060);
    run.pausePurchaseBroomstick =
        buy("BuyBroomstickButton", GameManager::BROOMSTICK, AppPictures::BROOMSTICK,
            GameManager::SEVEN_HUNDRED_FIFTY, 1195);

    engine::GameObject& overCard = Dialog(canvas, "GameOverPanel", "SAVE ME!", {920, 920});
    run.gameOverPanel = overCard.transform().parent()->gameObject();
    run.buttonSaveMeCowry =
        &uikit::Button(overCard, "SaveMeCowryButton", "1 COWRIE", Place::FromTop(200, {640, 140}));
    Icon(run.buttonSaveMeCowry->gameObject(), "Icon", AppPictures::COWRIE,
         LeftMiddle({24, 0}, {104, 104}));
    run.buttonSaveMeWatchAd = &uikit::Button(overCard, "SaveMeWatchAdButton", "WATCH AN AD",
                                             Place::FromTop(370, {640, 140}), colors::Leaf);
    // Both fields refer to the same button, so a change made through one shows through the other.
    run.adButton = run.buttonSaveMeWatchAd;
    // Under the revives: saving the run, or why it could not be saved and that DONE tries again.
    run.gameOverMessageText = &uikit::Label(overCard, "SaveMessage", "",
                                            Place::FromTop(530, {840, 130}), 38, colors::Ink);
    BindTo(uikit::Button(overCard, "DoneButton", "DONE", Place::FromTop(700, {640, 140}),
                         colors::Ember),
           run, &GameManager::DoDone);

    engine::GameObject& quitCard = Dialog(canvas, "SureToQuitPanel", "QUIT THIS RUN?", {920, 620});
    run.sureToQuitPanel = quitCard.transform().parent()->gameObject();
    uikit::Label(quitCard, "Warning", "This run will not be saved.", Place::FromTop(180, {820, 90}),
                 44, colors::Dim);
    // The two buttons cover x -370 to -30 and 30 to 370 from the card's centre, 60 apart.
    BindTo(uikit::Button(quitCard, "YesQuitButton", "YES",
                         Place::Centered({-200, -170}, {340, 140}), colors::Ember),
           run, &GameManager::DoYesQuit);
    BindTo(uikit::Button(quitCard, "NoQuitButton", "NO", Place::Centered({200, -170}, {340, 140})),
           run, &GameManager::DoNoQuit);

    engine::GameObject& messageCard = Dialog(canvas, "PurchaseSuccessPanel", "", {900, 620});
    run.purchaseSuccessPanel = messageCard.transform().parent()->gameObject();
    run.purchaseSuccessPanelText = &uikit::Label(messageCard, "PurchaseSuccessPanelText", "",
                                                 Place::Centered({0, 80}, {820, 300}), 58);
    // Handed over with no listener. Escape leaves an open message alone (see PauseKey), so closing
    // it depends on this button.
    run.purchaseSuccessPanelDissmissBtn =
        &uikit::Button(messageCard, "DismissButton", "OK", Place::Centered({0, -200}, {420, 140}));
}
