/*
 * Gives the leaderboard scene its persistent objects and a scene loader.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildLeaderboardScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
}
