/*
 * Fills the splash scene with the persistent objects and one object that runs SplashSreenScript.
 */
#include "content/SceneBuilders.h"
#include "content/SharedObjects.h"
#include "engine/Engine.h"
#include "foundation/SplashSreenScript.h"

void BuildSplashScene(engine::Engine& engine) {
    AddPersistentObjects(engine);
    engine.CreateObject("SplashScreen").AddComponent<SplashSreenScript>();
}
