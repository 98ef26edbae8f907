/*
 * Assembles the shop scene: shared objects, scene loader and event hub, then the framed screen
 * with the shop page inside. The screen's counters go to the page, whose ShopMenuController keeps
 * them.
 */
#include "content/MenuPages.h"
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/menu/OwnScreen.h"
#include "engine/Engine.h"
#include "foundation/SceneLoader.h"

void BuildShopScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
    // Found only after AddSceneLoader has created it; the back callback checks the Ref again when
    // it runs.
    engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
    OwnScreen screen = BuildOwnScreen(engine, {.name = "Shop",
                                               .back =
                                                   [loader] {
                                                       if (loader) loader->ToMainMenuBasic();
                                                   },
                                               .returnIndex = 3});
    BuildShopPage(engine, *screen.page, screen.counters);
}
