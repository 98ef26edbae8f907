/*
 * Puts the settings scene together: shared objects first, then a framed screen, then the settings
 * page inside it. The screen gets two callbacks, one that leaves for the main menu and one that
 * asks the settings page to step back within itself.
 */
#include <memory>

#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/menu/FrontPages.h"
#include "content/menu/OwnScreen.h"
#include "engine/Engine.h"
#include "foundation/SceneLoader.h"
#include "frontend/ScreenCounters.h"
#include "frontend/SettingsController.h"

void BuildSettingsScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
    engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
    // The page is built after the frame that Escape reaches it through.
    auto settings = std::make_shared<engine::Ref<SettingsController>>();
    OwnScreen screen = BuildOwnScreen(
        engine, {.name = "Settings",
                 .title = "",
                 .back =
                     [loader] {
                         if (loader) loader->ToMainMenu();
                     },
                 .inner = [settings] { return *settings && StepBackInSettings(**settings); }});
    // Needs the page and dialogs of the finished screen. Its controller then goes into the pointer
    // the inner callback already holds; until then that callback returns false.
    SettingsPage page = BuildSettingsPage(engine, *screen.page, *screen.dialogs);
    *settings = *page.controller;
    AddScreenCounters(engine, screen.counters);
}
