#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SceneHarness.h"
#include "foundation/PlayerData.h"
#include "motion/PlayerMotor.h"
#include "motion/ZuruzareChaserMotor.h"
#include "platform/Services.h"
#include "platform/analytics/Analytics.h"
#include "run/GameManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace runtest {

/// How a fixture run is set up.
struct RunOptions {
    /// Changes to the profile before the run's scene is built (items, upgrade levels, ASA...).
    std::function<void(PlayerData&)> profile;
    /// The witch, arrow, lightning and monkey carry their trigger volumes (off: they touch
    /// nothing).
    bool hazardsTouch = true;
    std::uint32_t seed = 1;
    /// The run's display comes from the gameplay scene's own HUD builder instead of plain widgets.
    bool realHud = false;
};

/// A small gameplay scene of our own: the app-wide singletons, a long flat ground, a runner
/// template with the motor, a character controller, an animator and the child objects the power-ups
/// use, the chaser, the hazard templates, and the run controller with plain widgets for its panels,
/// texts and buttons. The scene is also registered as "GameplayScene", so play-again reloads it.
class RunFixture {
  public:
    explicit RunFixture(RunOptions options = {});
    ~RunFixture();

    engine::SceneHarness& harness() { return *sceneHarness; }
    engine::Engine& engine() { return sceneHarness->engine(); }
    /// The run controller, runner, motor and chaser of the current scene.
    GameManager& run() { return *GameManager::instance; }
    engine::GameObject& runner();
    PlayerMotor& motor();
    ZuruzareChaserMotor& chaser();
    PlayerData& profile() { return *PlayerData::instance; }
    /// The game's services (in memory: recording analytics, no advert network).
    platform::Services& services() { return *gameServices; }
    /// The analytics events sent so far.
    const std::vector<std::string>& events() const { return analytics->events; }

    /// Runs frames until `seconds` of game time have passed since the fixture started (time must
    /// run).
    void StepUntilGameTime(double seconds);
    /// Runs frames for `seconds` of real time.
    void StepSeconds(double seconds) { sceneHarness->StepSeconds(seconds); }
    /// Seconds of game time so far.
    double gameTime() { return engine().time().time(); }
    /// Clicks a button of the run controller's and lets the frame run.
    static bool Click(const engine::Ref<engine::Button>& button);
    /// Text of a widget of the run controller's.
    static std::string TextOf(const engine::Ref<engine::Text>& widget);
    /// Puts an object with a trigger box and `T` at `position` (the runner may run into it).
    template <class T>
    T& Place(const std::string& name, glm::vec3 position, const std::string& tag = "",
             const std::function<void(engine::GameObject&, T&)>& configure = {});

    /// The scene builder used for the first run and every reload.
    void BuildScene(engine::Engine& engine);

  private:
    static void AddPlainWidgets(engine::GameObject& hud, GameManager& run);
    static void AddHazardTemplates(GameManager& run, bool touches);

    RunOptions options;
    std::unique_ptr<engine::SceneHarness> sceneHarness;
    platform::Services* gameServices = nullptr;
    platform::RecordingAnalytics* analytics = nullptr;
};

template <class T>
T& RunFixture::Place(const std::string& name, glm::vec3 position, const std::string& tag,
                     const std::function<void(engine::GameObject&, T&)>& configure) {
    T* placed = nullptr;
    sceneHarness->Build([&](engine::Engine& core) {
        engine::GameObject& object = core.CreateObject(name);
        object.setTag(tag);
        object.transform().setPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(1.0f);
        placed = &object.AddComponent<T>();
        if (configure) configure(object, *placed);
    });
    return *placed;
}

}  // namespace runtest
