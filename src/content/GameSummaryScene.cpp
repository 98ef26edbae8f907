#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildGameSummaryScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    AddSceneLoader(engine);
}
