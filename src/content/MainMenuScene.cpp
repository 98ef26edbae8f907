#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildMainMenuScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
    AddMyEvents(engine);
}
