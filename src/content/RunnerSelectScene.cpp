/*
 * Gives the runner selection scene its persistent objects, scene loader and events hub.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildRunnerSelectScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
}
