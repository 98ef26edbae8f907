#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
class Autopilot;

/// Logs every scene change, so a run's log tells which screens it went through.
class SceneLog {
  public:
    explicit SceneLog(engine::Engine& engine) : engine(engine) {}
    void Check();

  private:
    engine::Engine& engine;
    std::string last;
};

/// The scenes this program can open, each once: the run's second name opens the same scene.
std::vector<std::string> KnownScenes(engine::Engine& core);

/// Opens the scene the game starts with, or tells the player that no scene has that name.
bool OpenScene(engine::Engine& core, const std::string& name);

/// Opens the gameplay scene with the autopilot as its player (it stays the input source while
/// the returned pilot lives) and cowries in the profile to revive with, as the headless autoplay
/// run has; null when the scene could not open.
std::unique_ptr<Autopilot> StartAutoplay(engine::Engine& core, std::uint32_t seed);

/// Points the web API's base URL at `url` (a missing final "/" added) and logs it.
void UseApiUrl(engine::Engine& core, std::string& baseUrl, std::string url);
