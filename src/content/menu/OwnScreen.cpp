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

void AddEscape(engine::Engine& engine, std::function<void()> back, std::function<bool()> inner) {
    auto& key = engine.CreateObject("BackKey").AddComponent<BackKey>();
    key.onBack = [back = std::move(back), inner = std::move(inner)] {
        if (inner && inner()) return;
        if (back) back();
    };
}

OwnScreen BuildOwnScreen(engine::Engine& engine, const OwnScreenOptions& options) {
    engine::GameObject& canvas = uikit::Canvas(engine, options.name + "Canvas");
    if (!options.seeThrough) uikit::DuskSky(canvas);
    uikit::Panel(canvas, "TopShade", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 320}},
                 {0.07f, 0.06f, 0.16f, 0.8f})
        .GetComponent<engine::Image>()
        ->raycastTarget = false;

    OwnScreen screen;
    engine::GameObject& area = uikit::PortraitArea(canvas);
    screen.area = &area;
    AddBackButton(area, options.back);
    uikit::Label(area, "Title", options.title, Place::FromTop(30, {520, 110}), 62, colors::Lantern)
        .bold = true;
    if (options.returnIndex >= 0) {
        engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
        const int index = options.returnIndex;
        engine::Button& settings =
            uikit::Button(area, "SettingsButton", "SETTINGS",
                          Place::TopRight({-24, -24}, {240, 110}), colors::Dusk);
        uikit::LabelOf(settings).fontSize = 36;
        uikit::LabelOf(settings).color = colors::Ink;
        settings.AddListener([loader, index] {
            if (loader) loader->SettingsMenu(index);
        });
    }
    screen.counters = uikit::BuildCounterBar(area, Place::FromTop(168, {1030, 110}));
    screen.page =
        &uikit::Group(area, "Page", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -150}, {0, -300}});
    screen.dialogs = &uikit::Group(canvas, "Dialogs", Place::Fill());
    AddEscape(engine, options.back, options.inner);
    return screen;
}
