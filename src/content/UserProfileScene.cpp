/*
 * Assembles the profile scene: shared objects and a scene loader, then a framed screen holding the
 * profile page, with counters added last. Going back uses the loader's ToMainMenuFromProfile, and
 * does nothing if the loader is gone by then.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/menu/FrontPages.h"
#include "content/menu/OwnScreen.h"
#include "engine/Engine.h"
#include "foundation/SceneLoader.h"
#include "frontend/ScreenCounters.h"

void BuildUserProfileScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
    OwnScreen screen =
        BuildOwnScreen(engine, {.name = "UserProfile", .title = "PROFILE", .back = [loader] {
                                    if (loader) loader->ToMainMenuFromProfile();
                                }});
    BuildProfilePage(engine, *screen.page);
    AddScreenCounters(engine, screen.counters);
}
