/*
 * Builds the front-end pages for choosing a runner, for settings and for the profile, and connects
 * each to the component that runs it. A builder creates the page under the given parent, adds its
 * controller or view, and stores the widgets in that component's fields as it makes them. Dialogs
 * of the settings page go on a separate layer, and StepBackInSettings closes them one at a time.
 * The helpers at the top make the parts with repeated structure, such as the runner row, the
 * switches and the price grid.
 */
#include "content/menu/FrontPages.h"

#include <string>
#include <utility>
#include <vector>

#include "content/art/AppPictures.h"
#include "content/art/RunnerModels.h"
#include "content/menu/HowToPlay.h"
#include "content/ui/CounterBar.h"
#include "content/ui/UiKit.h"
#include "economy/IAPManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/RunnerSelectMenuController.h"
#include "frontend/SelectController.h"
#include "frontend/SelectPlayerButton.h"
#include "frontend/SettingsController.h"
#include "frontend/UIController.h"
#include "frontend/UserProfileView.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

// From one runner button's centre to the next; the buttons are 184 wide, which leaves 16 between
// them.
constexpr float ROW_STEP = 200.0f;
// Indexed by runner, both for the row's buttons and for the controller's names, so the order must
// be that of the runner models, and there must be a name for each index up to RunnerModels::COUNT.
const char* const RUNNER_NAMES[] = {"ZOZERI", "YOMI", "MAZI", "MADAM", "JACK", "SONIA"};

// A line on a plate of its own, so that it reads over the lit village behind the page.
engine::Text& PlatedLabel(engine::GameObject& page, const std::string& name,
                          const std::string& text, const Place& place, float fontSize) {
    // The plate takes the given place and the label fills it. Only the label is returned, so the
    // caller can still style the text, and the plate takes no touches from what lies under it.
    engine::GameObject& plate = uikit::Panel(page, name + "Plate", place, colors::Veil);
    plate.GetComponent<engine::Image>()->raycastTarget = false;
    return uikit::Label(plate, name, text, Place::Fill(), fontSize, colors::Ink);
}

// The row of runner buttons under the preview: a tap slides it so the runner comes to the
// centre mark, and chooses that runner.
void AddRunnerRow(engine::GameObject& page, RunnerSelectMenuController& select) {
    engine::GameObject& strip =
        uikit::Panel(page, "RunnerRowStrip", Place::FromBottom(40, {1080, 210}), colors::Veil);
    strip.GetComponent<engine::Image>()->raycastTarget = false;
    // An undrawn reference point: the row's buttons are given it as the place to come to. The bar
    // below is only what the player sees.
    engine::GameObject& centre =
        uikit::Group(strip, "CenterSelect", Place::Centered({0, 0}, {10, 10}));
    // The bar spans 87 to 97 below the strip's middle, while the buttons reach 75 below it, so it
    // shows under the centred button and stays inside the strip's half height of 105.
    uikit::Panel(strip, "CentreMark", Place::Centered({0, -92}, {200, 10}), colors::Lantern)
        .GetComponent<engine::Image>()
        ->raycastTarget = false;
    // Parent of all the runner buttons, so moving this one object slides them together. It starts
    // on the centre point, which puts runner 0 there; runner 3, at x = 600, is centred when the
    // row stands at -600.
    engine::GameObject& row =
        uikit::Group(strip, "SelectContainer", Place::Centered({0, 0}, {10, 10}));
    // The component sits on the row and is also given the row as the object to work on.
    auto& slider = row.AddComponent<SelectController>();
    slider.selectContainer = row;
    // The button takes its colours from the runner's own look: the top for its face, the accent
    // for the trim.
    for (int i = 0; i < art::RunnerModels::COUNT; ++i) {
        const art::FigureLook look = art::RunnerModels::Look(i);
        engine::Button& button = uikit::SizedButton(
            row, std::string("RunnerButton") + RUNNER_NAMES[i], RUNNER_NAMES[i],
            Place::Centered({ROW_STEP * static_cast<float>(i), 0}, {184, 150}), 38, look.top);
        uikit::LabelOf(button).color = colors::Ink;
        uikit::Panel(button.gameObject(), "Trim", Place::FromBottom(0, {184, 16}), look.accent)
            .GetComponent<engine::Image>()
            ->raycastTarget = false;
        auto& chooser = button.gameObject().AddComponent<SelectPlayerButton>();
        chooser.centerSelect = centre;
        chooser.selectContainer = row;
        // Stored by runner index, so the controller can reach a runner's button as well as the
        // button reaching the runner.
        select.rowButtons[static_cast<std::size_t>(i)] = chooser;
        // Captures a Ref, which shadows the plain reference outside, so a press after the
        // component is gone does nothing. The index is copied, since the loop variable ends with
        // its pass.
        button.AddListener([chooser = engine::Ref<SelectPlayerButton>(chooser), i] {
            if (!chooser) return;
            chooser->OnClickRunner();
            chooser->SelectRunner(i);
        });
    }
}

// Makes a caption and a switch whose two faces, ON and OFF, lie one over the other at the same
// size. Neither is hidden here; the pair goes out through `sprites`, and the button through
// `button`.
engine::GameObject& SwitchRow(engine::GameObject& list, const std::string& name,
                              const std::string& caption, float y,
                              std::array<engine::Ref<engine::GameObject>, 2>& sprites,
                              engine::Ref<engine::Button>& button) {
    engine::GameObject& row = uikit::Group(list, name + "Row", Place::FromTop(y, {900, 120}));
    uikit::Label(row, name + "Caption", caption, Place::LeftMiddle({20, 0}, {520, 120}), 54,
                 colors::Ink, engine::Text::Alignment::MiddleLeft)
        .bold = true;
    engine::Button& toggle = uikit::SizedButton(
        row, name + "Button", "", Place::RightMiddle({-20, 0}, {240, 110}), 48, colors::Dusk);
    engine::GameObject& on =
        uikit::Panel(toggle.gameObject(), name + "On", Place::Inset(8), colors::Leaf);
    uikit::Label(on, "Text", "ON", Place::Fill(), 48, colors::Ink).bold = true;
    // The faces cover the switch almost entirely, so they must let touches through to it.
    on.GetComponent<engine::Image>()->raycastTarget = false;
    engine::GameObject& off =
        uikit::Panel(toggle.gameObject(), name + "Off", Place::Inset(8), colors::Ember);
    uikit::Label(off, "Text", "OFF", Place::Fill(), 48, colors::Ink).bold = true;
    off.GetComponent<engine::Image>()->raycastTarget = false;
    // ON is element 0 and OFF is element 1; whoever picks a face by index relies on this order.
    sprites = {on, off};
    button = toggle;
    return row;
}

void AddCowryPrices(engine::GameObject& page, engine::GameObject& dialogLayer) {
    (void)dialogLayer;
    engine::GameObject& prices =
        uikit::Card(page, "CowryPrices", Place::FromBottom(20, {980, 300}));
    uikit::Label(prices, "Title", "COWRY PACKS", Place::FromTop(14, {900, 60}), 40, colors::Dim);
    auto& labels = prices.AddComponent<UIController>();
    // Asks for the store at each call and not once at build time, so the page can be built before
    // the store exists. Without a store the answer is an empty list.
    labels.publishedPrices = [] {
        const IAPManager* store = IAPManager::instance.get();
        return store ? store->publishedPrices() : std::vector<std::string>{};
    };
    // The counts give the objects their names and set the order of the price slots, so slot i
    // belongs to packs[i].
    const int packs[] = {10, 25, 55, 100, 225, 350};
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows: pack 4 (225 cowries) has column 4 % 3 = 1, so x = 0, and
        // being past the first three it stands at y = -85. Packs are 300 wide at a step of 320, so
        // 20 lies between them.
        const glm::vec2 at{-320.0f + 320.0f * static_cast<float>(i % 3), i < 3 ? 30.0f : -85.0f};
        engine::GameObject& pack = uikit::Group(prices, "Pack" + std::to_string(packs[i]),
                                                Place::Centered(at, {300, 100}));
        uikit::Icon(pack, "Icon", art::AppPictures::COWRIE, Place::LeftMiddle({0, 0}, {70, 70}));
        uikit::Label(pack, "Count", std::to_string(packs[i]),
                     Place::LeftMiddle({74, 18}, {220, 50}), 40, colors::Ink,
                     engine::Text::Alignment::MiddleLeft)
            .bold = true;
        // The dots are what a pack shows until a price is written to its text.
        labels.cowryTexts[static_cast<std::size_t>(i)] =
            &uikit::Label(pack, "Cowry" + std::to_string(packs[i]) + "Txt", "...",
                          Place::LeftMiddle({74, -24}, {220, 44}), 34, colors::Lantern,
                          engine::Text::Alignment::MiddleLeft);
    }
}

}  // namespace

RunnerSelectPage BuildRunnerSelectPage(engine::Engine& engine, engine::GameObject& parent,
                                       const menubackdrop::Backdrop& backdrop) {
    engine::GameObject& page = uikit::Group(parent, "PanelRunnerSelect", Place::Fill());
    // Created as an object of its own and not under the page, so hiding the page does not switch
    // the controller off.
    engine::GameObject& controllerObject = engine.CreateObject("RunnerSelectController");
    controllerObject.setTag("RunnerSelectController");
    auto& select = controllerObject.AddComponent<RunnerSelectMenuController>();
    const auto& runners = menubackdrop::MenuRunners();
    // Stops at the shorter of the two lists, leaving any further slots as they were. The names and
    // backgrounds are read with the same index, so they need at least as many entries.
    for (std::size_t i = 0; i < select.runners.size() && i < runners.size(); ++i) {
        select.runners[i] = runners[i];
        select.runnerNames[i] = RUNNER_NAMES[i];
        select.characterSelectBgs[i] = backdrop.selectBackgrounds[i];
    }
    select.runnerSpawnPoint = backdrop.spawnPoint;
    // Replaces the whole list with six true entries, whatever it held before.
    select.players.assign(6, true);

    PlatedLabel(page, "Title", "CHOOSE YOUR RUNNER", Place::FromTop(14, {720, 84}), 50).bold = true;
    engine::GameObject& plate = uikit::Card(page, "NamePlate", Place::FromTop(110, {600, 130}));
    select.currentRunnerName =
        &uikit::Label(plate, "CurrentRunnerName", "", Place::Fill(), 80, colors::Lantern);
    select.currentRunnerName->bold = true;

    uikit::Bind(
        uikit::SizedButton(page, "LeftButton", "<", Place::LeftMiddle({30, 40}, {150, 220}), 110),
        select, &RunnerSelectMenuController::LeftButtonTap);
    uikit::Bind(uikit::SizedButton(page, "RightButton", ">",
                                   Place::RightMiddle({-30, 40}, {150, 220}), 110),
                select, &RunnerSelectMenuController::RightButtonTap);
    // Stands 262 from the bottom, just clear of the runner strip, which ends at 40 + 210 = 250.
    PlatedLabel(page, "Hint", "Your next run is run by the runner shown",
                Place::FromBottom(262, {760, 56}), 34);
    AddRunnerRow(page, select);
    return {&page, &select};
}

SettingsPage BuildSettingsPage(engine::Engine& engine, engine::GameObject& parent,
                               engine::GameObject& dialogLayer) {
    engine::GameObject& page = uikit::Group(parent, "SettingsPage", Place::Fill());
    engine::GameObject& list = uikit::Card(page, "SettingsList", Place::FromTop(0, {980, 1120}));
    uikit::Label(list, "Title", "SETTINGS", Place::FromTop(24, {900, 100}), 76, colors::Lantern)
        .bold = true;

    auto& settings = engine.CreateObject("SettingsController").AddComponent<SettingsController>();
    settings.pictures = art::AppPictures::Find;
    // Empty until SwitchRow fills them, so the rows must be built before the two Bind calls
    // dereference them.
    engine::Ref<engine::Button> music, sfx;
    SwitchRow(list, "Music", "MUSIC", 150, settings.musicBtnSprites, music);
    SwitchRow(list, "Sfx", "SOUND EFFECTS", 290, settings.sfxBtnSprites, sfx);
    settings.musicBtn = music;
    uikit::Bind(*music, settings, &SettingsController::MusicButton);
    uikit::Bind(*sfx, settings, &SettingsController::SfxButton);

    // `slot` points at the settings field that is to receive the button, so one loop can fill
    // fields with different names.
    struct Entry {
        const char* name;
        const char* label;
        engine::Ref<engine::Button>* slot;
        glm::vec4 colour;
    };
    const Entry entries[] = {
        {"ShareButton", "SHARE THE GAME", &settings.shareButton, colors::Lantern},
        {"HowToPlayButton", "HOW TO PLAY", &settings.howToPlayButton, colors::Lantern},
        {"TermsAndConditionButton", "PRIVACY POLICY", &settings.termsAndConditionButton,
         colors::Leaf},
        {"FaqButton", "FAQ", &settings.faqButton, colors::Leaf},
        {"RedeemCodeButton", "REDEEM CODE", &settings.redeemCodeButton, colors::Leaf},
        {"LogoutButton", "LOG OUT", &settings.logoutButton, colors::Ember},
    };
    // Fills two columns row by row: entry 3 has x = 225 and y = -500 - 150 * (3 / 2) = -650, the
    // division being whole. The pivot is the button's middle, so y is measured to its centre; at
    // 430 wide the columns stay 20 apart. No listener is added here.
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const float x = i % 2 == 0 ? -225.0f : 225.0f;
        const float y = -500.0f - 150.0f * static_cast<float>(i / 2);
        *entries[i].slot = &uikit::SizedButton(
            list, entries[i].name, entries[i].label,
            {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {x, y}, {430, 120}}, 38, entries[i].colour);
    }
    AddCowryPrices(page, dialogLayer);

    engine::GameObject* redeem = nullptr;
    // Dialog returns the card to fill and writes the outer panel to `redeem`. The controller is
    // given that outer panel, as it is the one to show, hide and test for being open.
    engine::GameObject& redeemCard =
        uikit::Dialog(dialogLayer, "RedeemCodePanel", "REDEEM CODE", {900, 620}, &redeem);
    engine::GameObject& field = uikit::Panel(redeemCard, "RedeemCodeInputField",
                                             Place::Centered({0, 40}, {720, 120}), colors::Night);
    settings.redeemCodeInputField =
        &uikit::Label(field, "Text", "Enter a code", Place::Fill(), 48, colors::Dim);
    uikit::Label(redeemCard, "Note", "Codes come with events and gifts.",
                 Place::Centered({0, -70}, {820, 70}), 38, colors::Dim);
    settings.dismissRedeemCodePanelButton = &uikit::SizedButton(
        redeemCard, "DismissRedeemCodePanelButton", "CLOSE", Place::FromBottom(40, {400, 120}), 48);
    settings.redeemCodePanel = redeem;

    engine::GameObject* note = nullptr;
    engine::GameObject& noteCard =
        uikit::Dialog(dialogLayer, "ShareNotePanel", "SHARED", {960, 720}, &note);
    // Only the text inside the card is replaced for a new note; the dialog itself is built once.
    settings.shareNoteText =
        &uikit::Label(noteCard, "ShareNoteText", "", Place::Centered({0, 20}, {880, 420}), 36);
    settings.dismissShareNoteButton = &uikit::SizedButton(noteCard, "DismissShareNoteButton", "OK",
                                                          Place::FromBottom(40, {400, 120}), 52);
    settings.shareNotePanel = note;

    // The help panel is built elsewhere; its panel and close button are stored here like those of
    // the other dialogs.
    HowToPlayPanel howTo = BuildHowToPlay(dialogLayer);
    settings.howToPlayPanel = howTo.panel;
    settings.dismissHowToPlayButton = howTo.closeButton;
    return {&page, &settings};
}

// Closes at most one open dialog for each call and returns true if it did. False means that
// nothing was open, so the caller can take its own step back. If several are open, the share note
// goes first, then the help, then the code panel.
bool StepBackInSettings(SettingsController& settings) {
    if (settings.shareNotePanel && settings.shareNotePanel->activeSelf()) {
        settings.shareNotePanel->SetActive(false);
        return true;
    }
    // ShowHowToPlay takes no argument for open or closed, so it is called only while the flag says
    // that the panel is showing.
    if (settings.howToPlayPanelVisibility) {
        settings.ShowHowToPlay();
        return true;
    }
    if (settings.redeemCodePanel && settings.redeemCodePanel->activeSelf()) {
        settings.RedeemCodeVisibility(false);
        return true;
    }
    return false;
}

engine::GameObject& BuildProfilePage(engine::Engine& engine, engine::GameObject& parent) {
    (void)engine;
    engine::GameObject& page = uikit::Group(parent, "ProfilePage", Place::Fill());
    engine::GameObject& card = uikit::Card(page, "ProfileCard", Place::FromTop(0, {980, 1300}));
    // The view sits on the page itself, so a caller that gets only the page can still reach it as
    // a component.
    auto& profile = page.AddComponent<UserProfileView>();
    engine::GameObject& picture =
        uikit::Panel(card, "ImageProfileImage", Place::FromTop(50, {300, 300}), colors::Dusk);
    profile.view.imageProfileImage = picture.GetComponent<engine::Image>();
    profile.view.textUserName = &uikit::Label(card, "TextUserName", "",
                                              Place::FromTop(370, {900, 110}), 80, colors::Lantern);
    profile.view.textUserName->bold = true;
    profile.view.textUserId =
        &uikit::Label(card, "TextUserId", "", Place::FromTop(480, {900, 60}), 34, colors::Dim);
    // Two columns centred 220 to either side, each 420 wide, so 20 stays free between them. The
    // captions end where the numbers begin, 20 above the group's middle.
    engine::GameObject& scores = uikit::Group(card, "Scores", Place::FromTop(560, {900, 180}));
    uikit::Label(scores, "HighScoreCaption", "HIGH SCORE", Place::Centered({-220, 50}, {420, 60}),
                 40, colors::Dim);
    profile.view.textUserHighScore =
        &uikit::Label(scores, "TextUserHighScore", "0", Place::Centered({-220, -30}, {420, 100}),
                      76, colors::Ink);
    profile.view.textUserHighScore->bold = true;
    uikit::Label(scores, "RankCaption", "RANK THIS WEEK", Place::Centered({220, 50}, {420, 60}), 40,
                 colors::Dim);
    // The rank is stored on the component itself, while the name, id, picture and high score go
    // into its `view`.
    profile.textUserRank = &uikit::Label(scores, "TextUserRank", "#0",
                                         Place::Centered({220, -30}, {420, 100}), 76, colors::Ink);
    profile.textUserRank->bold = true;
    uikit::Label(card, "ItemsCaption", "YOUR ITEMS", Place::FromTop(800, {900, 60}), 40,
                 colors::Dim);
    // Fills `profile.counters` as it builds, so the view holds the item counts from then on.
    uikit::BuildItemCounters(card, Place::FromTop(880, {900, 260}), profile.counters);
    return page;
}

void AddBackButton(engine::GameObject& area, std::function<void()> back) {
    engine::Button& button = uikit::SizedButton(
        area, "BackButton", "< BACK", Place::TopLeft({24, -24}, {260, 110}), 46, colors::Dusk);
    uikit::LabelOf(button).color = colors::Ink;
    // The listener takes over the callback and keeps it as long as the button keeps the listener,
    // so whatever the callback captured must still be valid at a press.
    button.AddListener(std::move(back));
}
