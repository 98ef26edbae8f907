/*
 * Builds the runner choice as a scene of its own, with the page builder the main menu also uses.
 * The backdrop is made before the page, which takes it, and the screen frame is asked for
 * see-through.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/menu/FrontPages.h"
#include "content/menu/MenuBackdrop.h"
#include "content/menu/OwnScreen.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneLoader.h"
#include "frontend/RunnerSelectMenuController.h"
#include "frontend/ScreenCounters.h"

void BuildRunnerSelectScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
    engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
    menubackdrop::Backdrop backdrop = menubackdrop::Build(engine);
    // The back action tests its loader reference when it runs and does nothing if that is empty.
    OwnScreen screen = BuildOwnScreen(engine, {.name = "RunnerSelect",
                                               .back =
                                                   [loader] {
                                                       if (loader) loader->ToMainMenuBasic();
                                                   },
                                               .returnIndex = 1,
                                               .seeThrough = true});
    RunnerSelectPage page = BuildRunnerSelectPage(engine, *screen.page, backdrop);
    // On a screen of its own the selection view is always open.
    page.controller->showRunners = true;
    // The page builder takes no counters, so the screen's set is handed to this helper instead.
    AddScreenCounters(engine, screen.counters);
}
