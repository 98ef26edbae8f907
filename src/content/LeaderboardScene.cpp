/*
 * Builds the leaderboard as a scene of its own: shared objects first, then a screen frame with a
 * back action, and last the same page builder that the main menu uses for its tab.
 */
#include "content/MenuPages.h"
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "content/menu/OwnScreen.h"
#include "engine/Engine.h"
#include "foundation/SceneLoader.h"

void BuildLeaderboardScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
    engine::Ref<SceneLoader> loader = engine.FindObjectOfType<SceneLoader>();
    // The back action keeps the loader as a Ref and does nothing if that reference is empty.
    OwnScreen screen = BuildOwnScreen(engine, {.name = "Leaderboard",
                                               .back =
                                                   [loader] {
                                                       if (loader) loader->ToMainMenuBasic();
                                                   },
                                               .returnIndex = 2});
    BuildLeaderboardPage(engine, *screen.page, screen.counters);
}
