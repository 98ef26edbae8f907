/*
 * Checks the list of images and texts the UI hands over for drawing: its order, what is left out,
 * and the placement and colour of its items. Scenes are set up inside SceneHarness::Build, then
 * DrawList() is asked for the current state, so a change made between two calls shows in the
 * second without a rebuild. The last test pairs drawing with Raycast and ButtonAt, which must
 * agree on what is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/SceneHarness.h"

using engine::GameObject;
using engine::HarnessOptions;
using engine::SceneHarness;
using engine::UIDrawItem;

namespace {

// Takes the name from whichever component the item carries, so an item needs an image or a text.
// The cast gives both branches of the conditional one type.
std::string NameOf(const UIDrawItem& item) {
    const engine::Component* drawn =
        item.image ? static_cast<const engine::Component*>(item.image) : item.text;
    return drawn->gameObject().name() + (item.text ? ":text" : "");
}

std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(NameOf(item));
    return names;
}

}  // namespace

TEST(DrawList, BackToFrontByCanvasOrderThenHierarchy) {
    SceneHarness h;
    h.Build([](engine::Engine& e) {
        // Created first but with order 10, so it has to come out after Menu, whose order is 0.
        GameObject& popups = uitest::MakeCanvas(e, 10, "Popups");
        uitest::MakePanel(popups, "Message");
        GameObject& menu = uitest::MakeCanvas(e, 0, "Menu");
        menu.AddComponent<engine::Image>();  // the canvas's own background
        GameObject& tab = uitest::MakePanel(menu, "Tab").gameObject();
        engine::Button& play = uitest::MakeButton(tab, "Play", {300, 120}, {0, 0}, nullptr);
        uitest::MakeRect(play.gameObject(), "Label", {300, 120})
            .gameObject()
            .AddComponent<engine::Text>()
            .text = "PLAY";
        uitest::MakePanel(menu, "Hidden").gameObject().SetActive(false);
        uitest::MakePanel(menu, "Disabled").setEnabled(false);
        uitest::MakePanel(menu, "Bar");
        // A widget with no graphic draws nothing, but its children do.
        GameObject& group = uitest::MakeRect(menu, "Group", {100, 100}).gameObject();
        uitest::MakePanel(group, "InGroup");
        // The object stays active and its order of 20 would put it last; switching off the canvas
        // component alone must drop its panel.
        GameObject& offCanvas = uitest::MakeCanvas(e, 20, "Off");
        uitest::MakePanel(offCanvas, "NotShown");
        offCanvas.GetComponent<engine::Canvas>()->setEnabled(false);
    });
    EXPECT_EQ(Names(h.engine().ui().DrawList()),
              (std::vector<std::string>{"Menu", "Tab", "Play", "Label:text", "Bar", "InGroup",
                                        "Message"}));
}

TEST(DrawList, ItemsCarryScreenPlacementTintAndTextScale) {
    HarnessOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    SceneHarness h(options);
    engine::Button* play = nullptr;
    h.Build([&](engine::Engine& e) {
        GameObject& canvas = uitest::MakeCanvas(e);
        play = &uitest::MakeButton(canvas, "Play", {300, 120}, {0, 0}, nullptr);
        play->GetComponent<engine::Image>()->color = {1, 0.5f, 0, 1};
        engine::Text& label = uitest::MakeRect(play->gameObject(), "Label", {300, 120})
                                  .gameObject()
                                  .AddComponent<engine::Text>();
        label.fontSize = 48;
    });
    auto items = h.engine().ui().DrawList();
    ASSERT_EQ(items.size(), 2u);
    // The half-size screen halves canvas units: the 300x120 button becomes 150x60 around the
    // centre (270, 480), so x runs from 195 to 345 and y from 450 to 510.
    EXPECT_EQ(items[0].screenRect.min, glm::vec2(195, 450));
    EXPECT_EQ(items[0].screenRect.max, glm::vec2(345, 510));
    EXPECT_EQ(items[0].corners[1], glm::vec2(345, 450));
    EXPECT_EQ(items[0].color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(items[1].pixelsPerUnit * items[1].text->fontSize, 24.0f);
    EXPECT_EQ(items[1].color, engine::Text::DEFAULT_COLOR)
        << "only the button's own images take its tint";

    // The touch lands on the button's centre in screen pixels, and Step has to process it before
    // the pressed tint can show. The tint multiplies the image's own colour and doesn't replace
    // it.
    h.input().QueueFrame(
        engine::InputFrame{{engine::Touch{0, {270, 480}, {}, engine::TouchPhase::Began}}, {}});
    h.Step();
    EXPECT_EQ(h.engine().ui().DrawList()[0].color, glm::vec4(1, 0.5f, 0, 1) * play->pressedColor);
    play->setInteractable(false);
    EXPECT_EQ(h.engine().ui().DrawList()[0].color, glm::vec4(1, 0.5f, 0, 1) * play->disabledColor);
}

TEST(DrawList, ObjectsBeingDestroyedNeitherDrawNorTakeTouches) {
    SceneHarness h;
    GameObject* cover = nullptr;
    h.Build([&](engine::Engine& e) {
        GameObject& canvas = uitest::MakeCanvas(e);
        uitest::MakeButton(canvas, "Play", {300, 120}, {0, 0}, nullptr);
        cover = &uitest::MakePanel(canvas, "Cover").gameObject();
    });
    EXPECT_EQ(h.engine().ui().Raycast({540, 960}), cover);
    // No Step follows, so the cover must be gone from drawing and touches as soon as Destroy
    // returns.
    h.engine().Destroy(*cover);
    EXPECT_EQ(Names(h.engine().ui().DrawList()), (std::vector<std::string>{"Play"}));
    ASSERT_NE(h.engine().ui().ButtonAt({540, 960}), nullptr);
    EXPECT_EQ(h.engine().ui().ButtonAt({540, 960})->gameObject().name(), "Play");
}
