/*
 * Gives the profile page its persistent objects and a scene loader.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildUserProfileScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
}
