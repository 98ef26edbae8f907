#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"

void BuildGameplayScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
}
