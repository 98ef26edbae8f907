/*
 * Brings an already built engine to its starting state: web API address, first scene or autopilot
 * run, and a log of the scenes that follow.
 */
#include "app/GameStart.h"

#include <fmt/format.h>

#include "autopilot/Autopilot.h"
#include "autopilot/HeadlessRun.h"
#include "engine/Engine.h"
#include "foundation/PlayerData.h"
#include "foundation/SceneNames.h"

// Compares names between calls, so a scene that comes and goes between two checks is not logged.
void SceneLog::Check() {
    const std::string& now = engine.scenes().activeSceneName();
    if (now == last) return;
    last = now;
    engine.log().Write(fmt::format("scene: {}", now));
}

std::vector<std::string> KnownScenes(engine::Engine& core) {
    std::vector<std::string> names;
    for (std::string& name : core.scenes().Names()) {
        if (name != SceneNames::GAME_PLAY_SCENE) names.push_back(std::move(name));
    }
    return names;
}

bool OpenScene(engine::Engine& core, const std::string& name) {
    if (core.LoadSceneNow(name)) return true;
    core.log().Tell(fmt::format("No scene '{}' (--list-scenes names them)", name));
    return false;
}

std::unique_ptr<Autopilot> StartAutoplay(engine::Engine& core, std::uint32_t seed) {
    // Seeded before the load, so that random numbers drawn while the scene is built depend on the
    // seed too.
    core.random().InitState(seed);
    if (!core.LoadSceneNow(SceneNames::GAMEPLAY_SCENE)) return nullptr;
    if (PlayerData* profile = PlayerData::instance.get())
        profile->setNoOfCowrie(HeadlessRunOptions{}.cowriesForRevives);
    auto pilot = std::make_unique<Autopilot>(core);
    // The engine gets a bare pointer; the caller owns the pilot and must clear the source before
    // destroying it.
    core.input().SetSource(pilot.get());
    return pilot;
}

void UseApiUrl(engine::Engine& core, std::string& baseUrl, std::string url) {
    // Keeps the current base URL, and guards back(), which is undefined on an empty string.
    if (url.empty()) return;
    if (url.back() != '/') url += '/';
    baseUrl = url;
    core.log().Write(fmt::format("web API: {}", url));
}
