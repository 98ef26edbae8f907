/*
 * Lays out the run-over screen and wires it to its controller. The shared objects and the scene
 * loader come first, then a canvas with a results card of four figures and a replay button. The
 * builder fills in no results: each figure starts at "0", and its text reference is stored in
 * SummaryController.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "motion/SummaryController.h"

using uikit::Place;
namespace colors = uikit::colors;

namespace {

// One figure of the summary: a caption above a large number.
engine::Ref<engine::Text> Figure(engine::GameObject& card, const std::string& name, const std::string& caption,
                                 float y, glm::vec4 color) {
    // The caption is 80 high and the number starts right below it at y + 80, so a figure takes 210
    // in all. The card steps y by 250, which leaves 40 between figures.
    uikit::Label(card, name + "Caption", caption, Place::FromTop(y, {820, 80}), 48, colors::Dim);
    engine::Text& value = uikit::Label(card, name, "0", Place::FromTop(y + 80, {820, 130}), 110, color);
    value.bold = true;
    return &value;
}

}  // namespace

void BuildGameSummaryScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);

    engine::GameObject& canvas = uikit::Canvas(engine, "SummaryCanvas");
    uikit::Panel(canvas, "Sky", Place::Fill(), colors::Night);
    uikit::Label(canvas, "Title", "RUN OVER", Place::FromTop(120, {1000, 200}), 120, colors::Lantern).bold = true;

    engine::GameObject& card = uikit::Panel(canvas, "ResultsCard", Place::FromTop(380, {900, 1060}), colors::Card);
    auto& summary = engine.CreateObject("SummaryController").AddComponent<SummaryController>();
    summary.sessionScoreText = Figure(card, "SessionScoreText", "SCORE", 40, colors::Ink);
    summary.sessionAsaText = Figure(card, "SessionAsaText", "ASA THIS RUN", 290, colors::Lantern);
    summary.asaText = Figure(card, "AsaText", "ASA", 540, colors::Ink);
    summary.cowryText = Figure(card, "CowryText", "COWRIES", 790, colors::Ink);
    summary.playAgainButton = &uikit::Button(canvas, "PlayAgainButton", "PLAY AGAIN", Place::FromTop(1540, {640, 170}));
}
