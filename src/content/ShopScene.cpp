/*
 * Gives the shop scene its persistent objects and a scene loader.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildShopScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
}
