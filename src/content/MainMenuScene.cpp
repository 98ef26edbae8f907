/*
 * Assembles the main menu: a backdrop, two controllers and one canvas holding the counters, tab
 * pages, overlays, tab bar and dialogs. Each helper makes one part and stores its widgets in the
 * public fields of MainMenuController or ViewController, and the overlay panels are stored in
 * both. Tab presses and the back key go through both controllers, closing what lies on top before
 * changing the page. The counters have to exist before the pages, because the page builders are
 * given them.
 */
#include <array>
#include <functional>
#include <string>

#include "content/MenuPages.h"
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/art/AppPictures.h"
#include "content/menu/FrontPages.h"
#include "content/menu/MenuBackdrop.h"
#include "content/ui/CounterBar.h"
#include "content/ui/DrawerSlide.h"
#include "content/ui/UiKit.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"
#include "frontend/BackKey.h"
#include "frontend/MainMenuController.h"
#include "frontend/SettingsController.h"
#include "frontend/ViewController.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

// The band between the counters and the tab bar where the tabs' pages and the overlays sit.
constexpr float PAGES_TOP = 300.0f;
constexpr float TAB_BAR_HEIGHT = 190.0f;

// Stretches over the parent less the two bands: the height shrinks by 300 + 190 = 490 and the
// centre moves by (190 - 300) / 2 = -55. In a parent 1920 high that leaves 1430, from 190 above
// the bottom to 300 below the top.
Place PageArea() {
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {0, (TAB_BAR_HEIGHT - PAGES_TOP) / 2},
            {0, -(PAGES_TOP + TAB_BAR_HEIGHT)}};
}

// The top row: the player's picture and name (opens the profile), the settings button.
void AddTopRow(engine::GameObject& area, MainMenuController& menu) {
    engine::Button& profile = uikit::SizedButton(
        area, "UserProfileButton", "", Place::TopLeft({24, -24}, {640, 120}), 10, colors::Veil);
    engine::GameObject& picture =
        uikit::Panel(profile.gameObject(), "ImageProfileImage",
                     Place::LeftMiddle({10, 0}, {100, 100}), colors::Dusk);
    // The picture is decoration inside the profile button, so it is taken out of hit testing and a
    // press there is left to the button.
    picture.GetComponent<engine::Image>()->raycastTarget = false;
    menu.imageProfileImage = picture.GetComponent<engine::Image>();
    menu.textUserName = &uikit::Label(profile.gameObject(), "TextUserName", "",
                                      Place::LeftMiddle({126, 20}, {500, 64}), 46, colors::Ink,
                                      engine::Text::Alignment::MiddleLeft);
    menu.textUserName->bold = true;
    engine::GameObject& best =
        uikit::Group(profile.gameObject(), "Best", Place::LeftMiddle({126, -30}, {500, 50}));
    uikit::Icon(best, "Icon", art::AppPictures::RANK, Place::LeftMiddle({0, 0}, {44, 44}));
    menu.textUserHighScore =
        &uikit::Label(best, "TextUserHighScore", "0", Place::LeftMiddle({52, 0}, {440, 50}), 38,
                      colors::Lantern, engine::Text::Alignment::MiddleLeft);
    uikit::Bind(profile, menu, &MainMenuController::ShowUserProfilePanel);

    uikit::Bind(uikit::SizedButton(area, "SettingsButton", "SETTINGS",
                                   Place::TopRight({-24, -24}, {330, 120}), 44, colors::Dusk),
                menu, &MainMenuController::ShowSettingsPanel);
    // The button went straight into Bind, so it is fetched again by name to reach its label. The
    // name must match the one given above, because the result is dereferenced at once.
    uikit::LabelOf(
        *area.transform().Find("SettingsButton")->gameObject().GetComponent<engine::Button>())
        .color = colors::Ink;
}

// The counters with the items drawer: the drawer slides out under the bar with the eight items.
CounterWidgets AddCounters(engine::GameObject& area, MainMenuController& menu) {
    CounterWidgets counters = uikit::BuildCounterBar(area, Place::TopLeft({24, -168}, {800, 110}));
    engine::Button& items = uikit::SizedButton(area, "InventoryButton", "ITEMS",
                                               Place::TopRight({-24, -168}, {210, 110}), 40);
    // The drawer has a portrait area of its own over the pages, so it slides over them.
    engine::GameObject& drawerArea =
        uikit::PortraitArea(area.transform().parent()->gameObject(), "DrawerArea");
    // The counter bar and the ITEMS button end at 168 + 110 = 278, so a card that starts at
    // PAGES_TOP = 300 leaves 22 units below them.
    engine::GameObject& drawer =
        uikit::Card(drawerArea, "InventoryMask", Place::FromTop(PAGES_TOP, {1040, 300}));
    uikit::BuildItemCounters(drawer, Place::Centered({0, 0}, {1000, 260}), counters);
    // The card's parent is switched off, not the card itself. The controller and the slide
    // component are given that same parent, so all of them act on one object.
    drawer.transform().parent()->gameObject().SetActive(false);
    menu.inventoryMask = drawer.transform().parent()->gameObject();
    // One Animator on the ITEMS button serves both the controller and the DrawerSlide, so it has
    // to be added before the slide's fields are set.
    menu.inventoryButtonAnim = &items.gameObject().AddComponent<engine::Animator>();
    auto& slide = items.gameObject().AddComponent<DrawerSlide>();
    slide.drawer = menu.inventoryMask;
    slide.animator = menu.inventoryButtonAnim;
    uikit::Bind(items, menu, &MainMenuController::InventoryButton);
    return counters;
}

// The main page: special packs, the daily reward's button, the play button and the exit.
engine::GameObject& AddMainPage(engine::Engine& engine, engine::GameObject& pages,
                                engine::GameObject& overlayLayer, MainMenuController& menu,
                                ViewController& view, const CounterWidgets& counters) {
    engine::GameObject& page = uikit::Group(pages, "PanelMainMenu", Place::Fill());
    uikit::Bind(uikit::SizedButton(page, "SpecialPacksButton", "SPECIAL\nPACKS",
                                   Place::TopLeft({24, -24}, {260, 160}), 42, colors::Leaf),
                menu, &MainMenuController::ShowSpecialPecks);
    engine::GameObject& rewardSlot =
        uikit::Group(page, "DailyRewardSlot", Place::TopRight({-24, -24}, {260, 160}));
    // The overlay layer hangs from the canvas and not from this page, so reward panels placed
    // there do not vanish when the main page is hidden.
    BuildDailyReward(engine, rewardSlot, overlayLayer, counters);

    engine::Button& play = uikit::SizedButton(page, "StartGameButton", "PLAY",
                                              Place::FromBottom(150, {700, 210}), 120);
    uikit::Panel(play.gameObject(), "Glow", Place::FromBottom(0, {700, 18}), colors::Ember)
        .GetComponent<engine::Image>()
        ->raycastTarget = false;
    // PLAY gets no Bind here; the controller receives the button itself.
    menu.startGameButton = play;
    uikit::Bind(
        uikit::SizedButton(page, "ExitButton", "EXIT",
                           Place{{0, 0}, {0, 0}, {0, 0}, {24, 24}, {200, 100}}, 40, colors::Dusk),
        view, &ViewController::OnExitMenuButtonPressed);
    return page;
}

// One row of the tab table. The name is a stem for object names, so "Shop" gives ShopTabButton and
// BottomShop; label and picture make the home face, and open is the ViewController method that a
// press ends in.
struct TabFace {
    const char* name;
    const char* label;
    const char* picture;
    void (ViewController::*open)();
};

// The bottom bar: the four tabs, each with its home face (picture and name) and its back face
// (shown while an overlay is open), and the lantern bar under the tab that shows.
void AddTabBar(engine::GameObject& area, MainMenuController& menu, ViewController& view) {
    engine::GameObject& bar =
        uikit::Panel(area, "TabBar", Place::FromBottom(0, {1080, TAB_BAR_HEIGHT}), colors::Night);
    const std::array<TabFace, 4> tabs{
        {{"MainMenu", "HOME", art::AppPictures::ASA, &ViewController::OnHomeButtonPressed},
         {"TopRunner", "TOP RUNNERS", art::AppPictures::RANK,
          &ViewController::OnTopRunnerButtonPressed},
         {"RunnerSelect", "RUNNERS", art::AppPictures::PHOENIX_FEATHER,
          &ViewController::OnRunnerSelectButtonPressed},
         {"Shop", "SHOP", art::AppPictures::COWRIE, &ViewController::OnShopButtonPressed}}};
    // The view's underline fields in the same order as the tabs above. The loop pairs both lists,
    // and menu.tabButtons, by index, so a tab moved in one has to move in the others.
    std::array<engine::Ref<engine::GameObject>*, 4> bottoms{
        &view.bottomMainMenu, &view.bottomTopRunner, &view.bottomRunnerSelect, &view.bottomShop};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Gives the centres -405, -135, 135 and 405. Buttons 260 wide then stand 10 apart and
        // reach from -535 to 535, inside the 1080 wide bar.
        const float x = -405.0f + 270.0f * static_cast<float>(i);
        engine::Button& button = uikit::SizedButton(
            bar, std::string(tabs[i].name) + "TabButton", "",
            Place::Centered({x, 0}, {260, TAB_BAR_HEIGHT - 20}), 10, colors::Card);
        engine::GameObject& face = button.gameObject();
        TabBackButtons& faces = menu.tabButtons[i];
        faces.homeButtonImg =
            uikit::Icon(face, "HomeButtonImg", tabs[i].picture, Place::FromTop(12, {90, 90}));
        faces.homeButtonText = uikit::Label(face, "HomeButtonText", tabs[i].label,
                                            Place::FromBottom(14, {250, 50}), 32, colors::Ink)
                                   .gameObject();
        faces.backButtonImg = uikit::Label(face, "BackButtonImg", "<",
                                           Place::FromTop(4, {120, 100}), 90, colors::Lantern)
                                  .gameObject();
        faces.backButtonText = uikit::Label(face, "BackButtonText", "BACK",
                                            Place::FromBottom(14, {250, 50}), 34, colors::Lantern)
                                   .gameObject();
        // Both faces sit on the same button, so the back face starts hidden, in keeping with a
        // menu that opens with no overlay showing.
        faces.backButtonImg->SetActive(false);
        faces.backButtonText->SetActive(false);
        engine::GameObject& underline =
            uikit::Panel(face, "Bottom" + std::string(tabs[i].name),
                         Place::FromBottom(0, {260, 12}), colors::Lantern);
        underline.GetComponent<engine::Image>()->raycastTarget = false;
        // Lights the first tab alone, which matches the main page being the one left active when
        // the scene is built.
        underline.SetActive(i == 0);
        *bottoms[i] = underline;
        // While an overlay is open every tab's face says BACK, and a press closes the overlay
        // before the tab does what it does.
        button.AddListener([menu = engine::Ref<MainMenuController>(menu),
                            view = engine::Ref<ViewController>(view), open = tabs[i].open] {
            // The listener holds references and tests them at the moment of the press, so it does
            // nothing once either controller is gone.
            if (!menu || !view) return;
            // The result is ignored on purpose of flow: the tab's own method runs whether or not
            // an overlay was closed, while the back key stops once CloseOverlay reports true.
            menu->CloseOverlay();
            (view.get()->*open)();
        });
    }
}

// Builds a waiting panel with no button of its own, so the code that shows it must also hide it.
// The veil is returned instead of the card, since switching the veil covers or frees the whole
// layer.
engine::GameObject& AddBusyPanel(engine::GameObject& layer, const std::string& name,
                                 const std::string& words) {
    engine::GameObject& veil = uikit::Panel(layer, name, Place::Fill(), colors::Veil);
    engine::GameObject& card =
        uikit::Card(veil, name + "Card", Place::Centered({0, 0}, {860, 300}));
    uikit::Label(card, "Text", words, Place::Fill(), 60);
    veil.SetActive(false);
    return veil;
}

// A failure message with its two ways out.
engine::GameObject& AddMessage(engine::GameObject& layer, const std::string& name,
                               const std::string& title, engine::Ref<engine::Text>& text,
                               engine::Ref<engine::Button>& retry,
                               engine::Ref<engine::Button>& back, const std::string& backLabel) {
    // Dialog returns the card for the contents and hands out the veil through its last argument.
    // The veil is what the caller gets, because showing or hiding the message means the whole
    // dialog.
    engine::GameObject* veil = nullptr;
    engine::GameObject& card = uikit::Dialog(layer, name, title, {940, 660}, &veil);
    text = &uikit::Label(card, name + "Text", "", Place::Centered({0, 50}, {860, 280}), 46);
    // The panel's name picks the button names: "MessagePanel" gives RetryButton and
    // DismissMessageButton, while another name gives ExitRetryButton and ExitStayButton. The two
    // buttons are centred at -215 and 215 and are 400 wide, which leaves 30 between them.
    retry = &uikit::SizedButton(card, name == "MessagePanel" ? "RetryButton" : "ExitRetryButton",
                                "TRY AGAIN",
                                Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-215, 50}, {400, 130}}, 48);
    back = &uikit::SizedButton(
        card, name == "MessagePanel" ? "DismissMessageButton" : "ExitStayButton", backLabel,
        Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {215, 50}, {400, 130}}, 48, colors::Dusk);
    uikit::LabelOf(*back).color = colors::Ink;
    return *veil;
}

void AddExitQuestion(engine::GameObject& layer, ViewController& view) {
    engine::GameObject* veil = nullptr;
    engine::GameObject& card =
        uikit::Dialog(layer, "PanelExitGame", "LEAVE THE GAME?", {900, 560}, &veil);
    uikit::Label(card, "Text", "Your progress is saved first.",
                 Place::Centered({0, 30}, {820, 100}), 44, colors::Dim);
    uikit::Bind(uikit::SizedButton(card, "YesExitButton", "YES",
                                   Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-200, 50}, {360, 130}},
                                   56, colors::Ember),
                view, &ViewController::YesExitPressed);
    uikit::Bind(
        uikit::SizedButton(card, "NoExitButton", "NO",
                           Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 50}, {360, 130}}, 56),
        view, &ViewController::CancelOrNoExitPressed);
    // The view keeps the veil, so the back key's test of panelExitGame looks at the whole dialog
    // and not at the card.
    view.panelExitGame = veil;
}

// Escape or the phone's back button: the innermost thing open closes first; on the main page
// with nothing open it asks whether to leave the game.
// The way out of what the daily reward opens over the menu: its LATER or CLOSE button.
bool CloseDailyReward(engine::GameObject& layer) {
    // Finds the way out by button name and clicks it, so the back key takes the same path as a
    // press on the button. Renaming either button where it is built would break this match without
    // a compile error.
    for (engine::Button* button : layer.GetComponentsInChildren<engine::Button>()) {
        const std::string& name = button->gameObject().name();
        if ((name != "LaterButton" && name != "CloseRewardPanelButton") ||
            !button->isActiveAndEnabled())
            continue;
        // The spinner slides off the screen rather than hiding.
        const engine::Rect at = engine::Widget::Of(button->gameObject()).ScreenRect();
        // A button counts as gone only when it lies wholly outside the screen. On a screen 1080
        // wide, one spanning 1100 to 1500 is skipped, while one spanning 1000 to 1400 is still
        // clicked.
        const engine::Application& app = layer.engine().application();
        if (at.max.x < 0 || at.min.x > static_cast<float>(app.screenWidth()) || at.max.y < 0 ||
            at.min.y > static_cast<float>(app.screenHeight()))
            continue;
        // The first button that passes ends the search, and its click result tells the back key
        // whether the press was used up.
        return button->Click();
    }
    // Nothing was there to close, so the back key goes on to its other checks.
    return false;
}

void AddBackKey(engine::Engine& engine, MainMenuController& menu, ViewController& view,
                SettingsController& settings, engine::GameObject& overlayLayer) {
    auto& key = engine.CreateObject("BackKey").AddComponent<BackKey>();
    key.onBack = [menu = engine::Ref<MainMenuController>(menu),
                  view = engine::Ref<ViewController>(view),
                  settings = engine::Ref<SettingsController>(settings),
                  layer = engine::Ref<engine::GameObject>(overlayLayer)] {
        // Both controllers are required, whereas the layer and the settings are tested where they
        // are used; if one of those is missing, just its own step is skipped.
        if (!menu || !view) return;
        if (layer && CloseDailyReward(*layer)) return;
        // An unset panel reference counts as not showing, so the chain below needs no separate
        // null tests for the panels.
        auto showing = [](const engine::Ref<engine::GameObject>& panel) {
            return panel && panel->activeSelf();
        };
        // One branch runs per press. StepBackInSettings and CloseOverlay do their work inside the
        // conditions and end the chain by returning true, which is why their branches are empty.
        // The two failure messages are tested before isWorking, so the key can still dismiss them
        // while a flag is set.
        if (showing(menu->messagePanel)) {
            menu->DismissMessagePanel();
        } else if (showing(view->exitMessagePanel)) {
            view->DismissExitMessage();
        } else if (menu->isWorking || view->isWorking) {
            // A save is out: its answer decides what happens next.
        } else if (showing(view->panelExitGame)) {
            // Back on the exit question has the same effect as pressing NO.
            view->CancelOrNoExitPressed();
        } else if (menu->isSettingsVisible && settings && StepBackInSettings(*settings)) {
        } else if (menu->CloseOverlay()) {
        } else if (!menu->hidden) {
            // With the drawer out, the key calls the handler of the ITEMS button, which serves as
            // the toggle.
            menu->InventoryButton();
        } else if (!view->isMainMenuVisible) {
            view->OnHomeButtonPressed();
        } else {
            // Reached last. With the shop tab up and the profile open, the first press closes the
            // profile, the second goes home and the third arrives here.
            view->OnExitMenuButtonPressed();
        }
    };
}

}  // namespace

void BuildMainMenuScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
    // Built before the controllers because its playerSpot goes to the menu; the runner page
    // further down takes the same backdrop.
    menubackdrop::Backdrop backdrop = menubackdrop::Build(engine);

    engine::GameObject& controllerObject = engine.CreateObject("ControllerMainMenu");
    controllerObject.setTag("ControllerMainMenu");
    auto& menu = controllerObject.AddComponent<MainMenuController>();
    menu.PlayerObject = backdrop.playerSpot;
    menu.runnerPrefabs = menubackdrop::MenuRunners();
    engine::GameObject& viewObject = engine.CreateObject("ViewController");
    viewObject.setTag("ViewController");
    auto& view = viewObject.AddComponent<ViewController>();

    engine::GameObject& canvas = uikit::Canvas(engine, "MainMenuCanvas");
    // The dusk sky's top fades into the night behind the counters.
    uikit::Panel(canvas, "TopShade", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 330}},
                 {0.07f, 0.06f, 0.16f, 0.75f})
        .GetComponent<engine::Image>()
        ->raycastTarget = false;
    // The canvas's children are added from back to front: shade, this area, the drawer's area, the
    // reward layer and the dialogs. Moving one of these calls changes what covers what.
    engine::GameObject& area = uikit::PortraitArea(canvas);
    AddTopRow(area, menu);
    // Stored before any page is built: the main page, leaderboard, shop and packs are all handed
    // this one set.
    menu.counters = AddCounters(area, menu);

    engine::GameObject& pages = uikit::Group(area, "Pages", PageArea());
    engine::GameObject& overlayLayer = uikit::Group(canvas, "OverlayLayer", Place::Fill());
    view.panelMainMenu = AddMainPage(engine, pages, overlayLayer, menu, view, menu.counters);
    view.panelTopRunner = BuildLeaderboardPage(engine, pages, menu.counters);
    // Last week's list is looked up by name under the page's root. If there is no such child, the
    // view's field is left as it was.
    if (engine::Transform* lastWeek =
            view.panelTopRunner->transform().Find("PanelTopRunnerLastWeek"))
        view.panelTopRunnerLastWeek = lastWeek->gameObject();
    RunnerSelectPage select = BuildRunnerSelectPage(engine, pages, backdrop);
    view.panelRunnerSelect = *select.root;
    view.panelShop = BuildShopPage(engine, pages, menu.counters);
    // The other three tab pages are hidden once built, which leaves the main page showing, in step
    // with the lit HOME tab.
    view.panelTopRunner->SetActive(false);
    view.panelRunnerSelect->SetActive(false);
    view.panelShop->SetActive(false);

    // The overlays cover the pages but not the tab bar, whose faces then say BACK.
    engine::GameObject& overlays = uikit::Group(area, "Overlays", PageArea());
    // Hangs from the canvas and fills it, so a dialog covers the tab bar too, which the overlays
    // leave free. The settings page gets this layer as well.
    engine::GameObject& dialogs = uikit::Group(canvas, "Dialogs", Place::Fill());
    engine::GameObject& settingsPanel = uikit::Group(overlays, "SettingsPanel", Place::Fill());
    SettingsPage settings = BuildSettingsPage(engine, settingsPanel, dialogs);
    engine::GameObject& profilePanel = uikit::Group(overlays, "UserProfilePanel", Place::Fill());
    BuildProfilePage(engine, profilePanel);
    engine::GameObject& packsPanel = uikit::Group(overlays, "SpecialPecksPanel", Place::Fill());
    // The builder returns its root inactive. It is switched on here because packsPanel around it
    // decides what shows; left off, opening the panel would reveal nothing.
    BuildSpecialPacksOverlay(engine, packsPanel, menu.counters).SetActive(true);
    for (engine::GameObject* overlay : {&settingsPanel, &profilePanel, &packsPanel})
        overlay->SetActive(false);
    // Both controllers refer to the same three panels, so a panel closed through one is seen as
    // closed by the other.
    menu.settingsPanel = view.settingsPanel = settingsPanel;
    menu.userProfilePanel = view.profilePanel = profilePanel;
    menu.specialPecksPanel = view.specialPecksPanel = packsPanel;
    AddTabBar(area, menu, view);

    menu.startGameLoadingPanel =
        AddBusyPanel(dialogs, "StartGameLoadingPanel", "Saving your progress...");
    menu.messagePanel = AddMessage(dialogs, "MessagePanel", "NO RUN YET", menu.messagePanelText,
                                   menu.retryButton, menu.dismissMessageButton, "BACK");
    AddExitQuestion(dialogs, view);
    // Carries the same words as the start-game panel but is an object of its own, so each
    // controller shows and hides its own veil.
    view.savingPlayerDataPanel =
        AddBusyPanel(dialogs, "SavingPlayerDataPanel", "Saving your progress...");
    view.exitMessagePanel =
        AddMessage(dialogs, "ExitMessagePanel", "NOT SAVED", view.exitMessageText,
                   view.exitRetryButton, view.exitStayButton, "STAY");
    // BuildSettingsPage must have set its controller by now, because it is dereferenced here.
    AddBackKey(engine, menu, view, *settings.controller, overlayLayer);
}
