/*
 * Lays out the main menu from top to bottom: title, profile card, wealth card, items card, play
 * button and navigation row, with two hidden full-screen panels besides. The number and text
 * fields are stored in MainMenuController, and the values written here are only placeholders. The
 * navigation buttons bypass that controller and call the SceneLoader directly. The loader must
 * therefore be added before it is looked up, and looked up before the buttons are built.
 */
#include <functional>
#include <string>

#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "foundation/SceneLoader.h"
#include "frontend/MainMenuController.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

// A caption over a number, centred at `x` in its row.
engine::Ref<engine::Text> Count(engine::GameObject& row, const std::string& name,
                                const std::string& caption, float x, float width, float valueSize,
                                glm::vec4 color) {
    // Positive y is up, so the caption at 50 stands above the number at -30. Both take the same x
    // and width, which keeps them centred on one another.
    uikit::Label(row, name + "Caption", caption, Place::Centered({x, 50}, {width, 70}), 40,
                 colors::Dim);
    engine::Text& value =
        uikit::Label(row, name, "0", Place::Centered({x, -30}, {width, 110}), valueSize, color);
    value.bold = true;
    return &value;
}

// A button with a label sized for its width.
engine::Button& SizedButton(engine::GameObject& parent, const std::string& name,
                            const std::string& label, const Place& place, float fontSize,
                            glm::vec4 color = colors::Lantern) {
    engine::Button& button = uikit::Button(parent, name, label, place, color);
    // The label is found among the button's children. Without a Text there, the button simply
    // keeps its default look.
    if (auto* text = button.gameObject().GetComponentInChildren<engine::Text>())
        text->fontSize = fontSize;
    return button;
}

// One button of the row that leads to the other screens.
void NavButton(engine::GameObject& row, const std::string& name, const std::string& label, float x,
               std::function<void()> open) {
    // The listener is moved into the button, which keeps it after the builder has returned.
    SizedButton(row, name, label, Place::Centered({x, 0}, {240, 140}), 34, colors::Leaf)
        .AddListener(std::move(open));
}

}  // namespace

void BuildMainMenuScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
    // The search finds the loader added two steps earlier. The navigation buttons each keep a copy
    // of this reference.
    engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();

    engine::GameObject& canvas = uikit::Canvas(engine, "MainMenuCanvas");
    uikit::Panel(canvas, "Sky", Place::Fill(), colors::Night);
    uikit::Label(canvas, "Title", "DUSK LANTERN DASH", Place::FromTop(70, {1000, 150}), 80,
                 colors::Lantern)
        .bold = true;

    engine::GameObject& controllerObject = engine.CreateObject("ControllerMainMenu");
    controllerObject.setTag("ControllerMainMenu");
    // The controller is created before the cards so that each text can be stored in its field as
    // soon as it is made.
    auto& menu = controllerObject.AddComponent<MainMenuController>();

    engine::GameObject& profile =
        uikit::Panel(canvas, "ProfileCard", Place::FromTop(250, {960, 300}), colors::Card);
    // The name and the id start empty while the high score starts at "0", so until the controller
    // fills them only the score line shows something.
    menu.textUserName =
        &uikit::Label(profile, "TextUserName", "", Place::Centered({0, 90}, {900, 100}), 72);
    menu.textUserName->bold = true;
    menu.textUserId = &uikit::Label(profile, "TextUserId", "", Place::Centered({0, 20}, {900, 50}),
                                    32, colors::Dim);
    uikit::Label(profile, "HighScoreCaption", "HIGH SCORE", Place::Centered({0, -45}, {900, 60}),
                 40, colors::Dim);
    menu.textUserHighScore =
        &uikit::Label(profile, "TextUserHighScore", "0", Place::Centered({0, -105}, {900, 80}), 68,
                      colors::Lantern);
    menu.textUserHighScore->bold = true;

    engine::GameObject& wealth =
        uikit::Panel(canvas, "WealthCard", Place::FromTop(590, {960, 220}), colors::Card);
    // The three counts are 300 wide and 320 apart, which leaves 20 between them.
    menu.asaText = Count(wealth, "AsaText", "ASA", -320, 300, 80, colors::Lantern);
    menu.cowriesText = Count(wealth, "CowriesText", "COWRIES", 0, 300, 80, colors::Ink);
    menu.coconutText = Count(wealth, "CoconutText", "COCONUTS", 320, 300, 80, colors::Ink);

    engine::GameObject& items =
        uikit::Panel(canvas, "ItemsCard", Place::FromTop(850, {960, 400}), colors::Card);
    // Two transparent rows split the 400 high card into halves of 200, centred at 100 above and
    // 100 below its middle. Count can then use the same y offsets in both rows.
    engine::GameObject& upper =
        uikit::Panel(items, "UpperItems", Place::Centered({0, 100}, {960, 200}), {0, 0, 0, 0});
    engine::GameObject& lower =
        uikit::Panel(items, "LowerItems", Place::Centered({0, -100}, {960, 200}), {0, 0, 0, 0});
    // Columns are 240 apart and each count is 230 wide, which leaves 10 between neighbours. The
    // outer ones reach 360 + 115 = 475, just inside the card's half width of 480. A fifth column
    // would not fit at this size.
    const float columns[4] = {-360, -120, 120, 360};
    menu.featherText = Count(upper, "FeatherText", "FEATHER", columns[0], 230, 56, colors::Ink);
    menu.gnutpeelText =
        Count(upper, "GnutpeelText", "G.NUT PEEL", columns[1], 230, 56, colors::Ink);
    menu.superSandalsText =
        Count(upper, "SuperSandalsText", "SANDALS", columns[2], 230, 56, colors::Ink);
    menu.furaText = Count(upper, "FuraText", "FURA", columns[3], 230, 56, colors::Ink);
    menu.broomstickText = Count(lower, "BroomstickText", "BROOM", columns[0], 230, 56, colors::Ink);
    menu.divineBroomstickText =
        Count(lower, "DivineBroomstickText", "DIVINE", columns[1], 230, 56, colors::Ink);
    menu.phoenixFeatherText =
        Count(lower, "PhoenixFeatherText", "PHOENIX", columns[2], 230, 56, colors::Ink);
    menu.calabashText = Count(lower, "CalabashText", "CALABASH", columns[3], 230, 56, colors::Ink);

    menu.startGameButton =
        &SizedButton(canvas, "StartGameButton", "PLAY", Place::FromTop(1310, {720, 230}), 120);

    // Four buttons of 240 stand 260 apart. The outermost edge is at 390 + 120 = 510, within the
    // bar's half width of 520, so a wider button needs a wider bar or smaller steps.
    engine::GameObject& nav =
        uikit::Panel(canvas, "NavBar", Place::FromTop(1660, {1040, 160}), {0, 0, 0, 0});
    // The loader is captured by value because the listener outlives this function's locals. It is
    // tested at the click, not here, so a missing loader makes the button do nothing.
    NavButton(nav, "RunnerSelectButton", "RUNNERS", -390, [loader] {
        if (loader) loader->RunnerSelectMenu();
    });
    NavButton(nav, "ShopButton", "SHOP", -130, [loader] {
        if (loader) loader->ShopMenuSelect();
    });
    NavButton(nav, "LeaderboardButton", "TOP\nRUNNERS", 130, [loader] {
        if (loader) loader->LeaderboardSceneSelect();
    });
    NavButton(nav, "SettingsButton", "SETTINGS", 390, [loader] {
        if (loader) loader->SettingsMenu(0);
    });

    engine::GameObject& loading =
        uikit::Panel(canvas, "StartGameLoadingPanel", Place::Fill(), colors::Veil);
    uikit::Label(loading, "LoadingText", "Saving your progress...",
                 Place::Centered({0, 0}, {900, 160}), 64);
    // Starts hidden; the controller holds the pointer through which it can be shown.
    loading.SetActive(false);
    menu.startGameLoadingPanel = &loading;

    // Same layout as the sign-in error panel: the veil covers the screen, and the card with its
    // text and OK button hangs under it. Hiding the veil hides the whole message.
    engine::GameObject& message = uikit::Panel(canvas, "MessagePanel", Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Panel(message, "MessageCard", Place::Centered({0, 0}, {900, 620}), colors::Card);
    menu.messagePanelText =
        &uikit::Label(card, "MessagePanelText", "", Place::Centered({0, 90}, {820, 340}), 50);
    menu.dismissMessageButton =
        &uikit::Button(card, "DismissMessageButton", "OK", Place::Centered({0, -200}, {420, 140}));
    message.SetActive(false);
    menu.messagePanel = &message;
}
