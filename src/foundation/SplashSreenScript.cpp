/*
 * The constructor registers `GotoLoginScene` under its name, because `Start` schedules it with
 * `Invoke` by that same string.
 */
#include "foundation/SplashSreenScript.h"

#include "engine/Engine.h"
#include "foundation/SceneNames.h"

SplashSreenScript::SplashSreenScript() {
    RegisterCall("GotoLoginScene", &SplashSreenScript::GotoLoginScene);
}

void SplashSreenScript::Start() {
    Invoke("GotoLoginScene", SPLASH_SECONDS);
}

void SplashSreenScript::GotoLoginScene() {
    engine().scenes().LoadScene(SceneNames::LOGIN_SCENE);
}
