/*
 * Gives the settings scene its persistent objects, scene loader and events hub.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildSettingsScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
}
