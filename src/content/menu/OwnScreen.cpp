/*
 * Assembles the common frame of a menu screen that is a scene of its own: sky, shaded top, back
 * button, title or shortcuts, counters, and empty groups for the page and its dialogs.
 * BuildOwnScreen returns those groups for the caller to fill, and connects the back key through
 * AddEscape.
 */
#include "content/menu/OwnScreen.h"

#include <utility>

#include "content/menu/FrontPages.h"
#include "content/ui/CounterBar.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/SceneLoader.h"
#include "frontend/BackKey.h"

using uikit::Place;
namespace colors = uikit::colors;

// The back key first offers the step to `inner`; when that returns true, something open was closed
// and the screen stays. Otherwise `back` leaves the screen. Either function may be empty.
void AddEscape(engine::Engine& engine, std::function<void()> back, std::function<bool()> inner) {
    auto& key = engine.CreateObject("BackKey").AddComponent<BackKey>();
    key.onBack = [back = std::move(back), inner = std::move(inner)] {
        if (inner && inner()) return;
        if (back) back();
    };
}

namespace {

void TopButton(engine::GameObject& area, const std::string& name, const std::string& label,
               const Place& place, std::function<void()> press) {
    engine::Button& button = uikit::Button(area, name, label, place, colors::Dusk);
    uikit::LabelOf(button).fontSize = 36;
    uikit::LabelOf(button).color = colors::Ink;
    button.AddListener(std::move(press));
}

}  // namespace

OwnScreen BuildOwnScreen(engine::Engine& engine, const OwnScreenOptions& options) {
    engine::GameObject& canvas = uikit::Canvas(engine, options.name + "Canvas");
    if (!options.seeThrough) uikit::DuskSky(canvas);
    // Hung on the canvas and not on the portrait area, so it spans the full width. It takes no
    // raycasts, so it cannot swallow presses.
    uikit::Panel(canvas, "TopShade", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 320}},
                 {0.07f, 0.06f, 0.16f, 0.8f})
        .GetComponent<engine::Image>()
        ->raycastTarget = false;

    OwnScreen screen;
    engine::GameObject& area = uikit::PortraitArea(canvas);
    screen.area = &area;
    // This button calls `back` directly, without asking `inner` as the back key does.
    AddBackButton(area, options.back);
    if (options.returnIndex < 0) {
        uikit::Label(area, "Title", options.title, Place::FromTop(30, {520, 110}), 62,
                     colors::Lantern)
            .bold = true;
    } else {
        // The page names the screen; the top row leads to the player's profile and settings,
        // which both come back here.
        engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
        // Copied because the buttons are pressed after `options` may be gone. The loader is looked
        // up once here and checked again at each press.
        const int index = options.returnIndex;
        TopButton(area, "ProfileButton", "PROFILE", Place::FromTop(24, {240, 110}),
                  [loader, index] {
                      if (loader) loader->UserProfileMenu(index);
                  });
        TopButton(area, "SettingsButton", "SETTINGS", Place::TopRight({-24, -24}, {240, 110}),
                  [loader, index] {
                      if (loader) loader->SettingsMenu(index);
                  });
    }
    screen.counters = uikit::BuildCounterBar(area, Place::FromTop(168, {1030, 110}));
    // Shrinking the height by 300 and moving the centre down by 150 keeps the bottom edge in place
    // and lowers the top by 300. The counters end at 168 + 110 = 278, which leaves a gap of 22.
    screen.page =
        &uikit::Group(area, "Page", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -150}, {0, -300}});
    // A child of the canvas, so dialogs cover the whole screen and not just the portrait area.
    screen.dialogs = &uikit::Group(canvas, "Dialogs", Place::Fill());
    AddEscape(engine, options.back, options.inner);
    return screen;
}
