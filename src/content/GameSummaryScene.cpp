/*
 * Builds the end-of-run screen: a score card with a record mark, a results card of four rows, and
 * two buttons, all in one portrait area. The texts start at "0" or with fixed captions, and the
 * ones that change are handed to a SummaryController as they are built. Filling in the numbers and
 * acting on the two buttons is left to that controller, since the escape action is the only one
 * wired up here.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/art/AppPictures.h"
#include "content/menu/OwnScreen.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "motion/SummaryController.h"

using art::AppPictures;
using uikit::Place;
namespace colors = uikit::colors;

namespace {

// One result of the run: its picture, caption and number in a row of the results card.
engine::Ref<engine::Text> Result(engine::GameObject& card, const std::string& name,
                                 const char* picture, const std::string& caption, float y,
                                 glm::vec4 colour) {
    // The value text takes the plain `name`, while the row and caption add a suffix, so the three
    // objects stay distinct. A null `picture` leaves out the icon, but the caption still starts at
    // 130, clear of the 110 wide icon slot.
    engine::GameObject& row = uikit::Group(card, name + "Row", Place::FromTop(y, {820, 130}));
    if (picture) uikit::Icon(row, "Icon", picture, Place::LeftMiddle({0, 0}, {110, 110}));
    uikit::Label(row, name + "Caption", caption, Place::LeftMiddle({130, 0}, {360, 110}), 44,
                 colors::Dim, engine::Text::Alignment::MiddleLeft);
    engine::Text& value = uikit::Label(row, name, "0", Place::RightMiddle({0, 0}, {360, 130}), 80,
                                       colour, engine::Text::Alignment::MiddleRight);
    value.bold = true;
    return &value;
}

}  // namespace

void BuildGameSummaryScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);

    engine::GameObject& canvas = uikit::Canvas(engine, "SummaryCanvas");
    uikit::DuskSky(canvas);
    engine::GameObject& area = uikit::PortraitArea(canvas);
    uikit::Label(area, "Title", "RUN OVER", Place::FromTop(90, {1000, 170}), 120, colors::Lantern)
        .bold = true;

    // Created before the cards so that each widget can be stored in its field as soon as it
    // exists.
    auto& summary = engine.CreateObject("SummaryController").AddComponent<SummaryController>();
    engine::GameObject& scoreCard = uikit::Card(area, "ScoreCard", Place::FromTop(300, {900, 330}));
    uikit::Label(scoreCard, "SessionScoreCaption", "SCORE", Place::FromTop(30, {820, 70}), 48,
                 colors::Dim);
    summary.sessionScoreText = &uikit::Label(scoreCard, "SessionScoreText", "0",
                                             Place::FromTop(100, {820, 150}), 130, colors::Ink);
    summary.sessionScoreText->bold = true;
    // The badge is 270 wide; nine characters at size 34 take about 9 * 0.7 * 34 = 214, so a longer
    // text or a larger size soon needs a wider badge.
    engine::GameObject& best = uikit::Panel(scoreCard, "NewBestMark",
                                            Place::TopRight({-20, -20}, {270, 80}), colors::Ember);
    // One line that fits the badge: the bold word is about 0.7 of its size wide per letter.
    uikit::Label(best, "Text", "NEW BEST!", Place::Fill(), 34, colors::Ink).bold = true;
    // Starts hidden, so the mark shows only once something switches it on through `newBestMark`.
    best.SetActive(false);
    summary.newBestMark = best;

    // Rows are 130 high: the run's own two end at 170 + 130 = 300, the rule lies at 316, and the
    // player's totals follow from 330 to 470 + 130 = 600, inside the card's 620.
    engine::GameObject& results = uikit::Card(area, "ResultsCard", Place::FromTop(670, {900, 620}));
    summary.sessionAsaText =
        Result(results, "SessionAsaText", AppPictures::ASA, "ASA THIS RUN", 30, colors::Lantern);
    summary.sessionCoconutText =
        Result(results, "SessionCoconutText", AppPictures::COCONUT, "COCONUTS", 170, colors::Ink);
    uikit::Panel(results, "Rule", Place::FromTop(316, {820, 4}), colors::Rim);
    summary.asaText = Result(results, "AsaText", AppPictures::ASA, "YOUR ASA", 330, colors::Ink);
    summary.cowryText =
        Result(results, "CowryText", AppPictures::COWRIE, "YOUR COWRIES", 470, colors::Ink);

    summary.playAgainButton = &uikit::SizedButton(area, "PlayAgainButton", "PLAY AGAIN",
                                                  Place::FromTop(1350, {700, 190}), 80);
    engine::Button& menu = uikit::SizedButton(area, "MainMenuButton", "MAIN MENU",
                                              Place::FromTop(1580, {520, 140}), 52, colors::Dusk);
    uikit::LabelOf(menu).color = colors::Ink;
    summary.mainMenuButton = menu;
    // The callback outlives this function, so it holds a Ref and tests it: once the controller is
    // gone, escape does nothing.
    AddEscape(engine, [summary = engine::Ref<SummaryController>(summary)] {
        if (summary) summary->ToMainMenu();
    });
}
