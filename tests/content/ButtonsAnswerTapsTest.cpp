#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/SceneCatalog.h"
#include "e2e/ScreenTaps.h"
#include "engine/GameObject.h"
#include "engine/SceneHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"
#include "platform/Services.h"

namespace {

// The buttons under `object` that show (themselves and every parent active).
void CollectShown(engine::GameObject& object, std::vector<engine::Button*>& buttons) {
    if (!object.activeSelf()) return;
    if (auto* button = object.GetComponent<engine::Button>()) buttons.push_back(button);
    for (engine::Transform* child : object.transform().children())
        CollectShown(child->gameObject(), buttons);
}

struct Screen {
    std::string scene;
    // What the player taps before looking (a tab, a shop tab), by object name.
    std::vector<std::string> taps;
    // The page whose every shown button must take a tap at its middle.
    std::string page;
};

// Nothing drawn or not, on any page a player opens, lies over a button and takes its taps.
TEST(ButtonsAnswerTaps, EveryShownButtonOfAPageTakesATapAtItsMiddle) {
    const std::vector<Screen> screens = {
        {"ShopScene", {}, "ShopPage"},
        {"ShopScene", {"ShopTab1"}, "ShopPage"},
        {"ShopScene", {"ShopTab2"}, "ShopPage"},
        {"MainMenuScene", {"ShopTabButton", "ShopTab1"}, "ShopPage"},
        {"MainMenuScene", {"RunnerSelectTabButton"}, "PanelRunnerSelect"},
        {"MainMenuScene", {"TopRunnerTabButton"}, "LeaderboardPage"},
        {"MainMenuScene", {}, "PanelMainMenu"},
        {"MainMenuScene", {"SpecialPacksButton"}, "SpecialPacksOverlay"},
        {"MainMenuScene", {"SettingsButton"}, "SettingsPage"},
        {"RunnerSelectScene", {}, "PanelRunnerSelect"},
        {"SettingsScene", {}, "SettingsPage"},
        {"LeaderboardScene", {}, "LeaderboardPage"},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.scene + " " + screen.page +
                     (screen.taps.empty() ? "" : " after " + screen.taps.back()));
        engine::SceneHarness harness;
        platform::Services::Install(harness.engine(), platform::Services::InMemory());
        RegisterScenes(harness.engine());
        ASSERT_TRUE(harness.Load(screen.scene));
        harness.Step();
        if (engine::GameObject::Find("LaterButton")) e2e::TapObject(harness, "LaterButton");
        for (const std::string& tap : screen.taps) ASSERT_TRUE(e2e::TapObject(harness, tap)) << tap;
        harness.Step(2);
        engine::GameObject* page = engine::GameObject::Find(screen.page);
        ASSERT_NE(page, nullptr);
        std::vector<engine::Button*> buttons;
        CollectShown(*page, buttons);
        EXPECT_FALSE(buttons.empty());
        const engine::Rect window{
            {0, 0},
            {static_cast<float>(harness.engine().application().screenWidth()),
             static_cast<float>(harness.engine().application().screenHeight())}};
        for (engine::Button* button : buttons) {
            const glm::vec2 middle = engine::Widget::Of(button->gameObject()).ScreenRect().center();
            // A row that slides shows some of its buttons past the window's edge.
            if (!window.Contains(middle)) continue;
            EXPECT_EQ(harness.engine().ui().ButtonAt(middle), button)
                << button->gameObject().name() << " is covered";
        }
    }
}

}  // namespace
