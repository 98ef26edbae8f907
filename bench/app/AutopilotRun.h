#pragma once

#include "autopilot/Autopilot.h"
#include "content/SceneCatalog.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"
#include "platform/Services.h"

/// Gives `core` the game's scenes and in-memory services and opens a run with `pilot` playing,
/// with cowries enough to revive whenever it is caught; false when there is no gameplay scene.
inline bool StartAutopilotRun(engine::Engine& core, Autopilot& pilot) {
    platform::Services::Install(core, platform::Services::InMemory());
    RegisterScenes(core);
    core.input().SetSource(&pilot);
    if (!core.LoadSceneNow(SceneNames::GAMEPLAY_SCENE)) return false;
    if (PlayerData* profile = PlayerData::instance.get()) profile->setNoOfCowrie(100000);
    return true;
}
