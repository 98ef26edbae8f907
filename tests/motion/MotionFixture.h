#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SceneHarness.h"
#include "motion/PlayerMotor.h"
#include "motion/ZuruzareChaserMotor.h"
#include "run/GameManager.h"

namespace motiontest {

/// A screen 1000 pixels wide, so a swipe of 10 pixels is exactly a hundredth of its width.
inline constexpr int SCREEN_WIDTH = 1000;

/// A small run without a run controller of its own: the app singletons (sound effects off), a
/// long flat ground, the chaser and a runner with a character controller, an animator and the
/// motor, standing in the middle lane at z = 0. The run controller is a bare stand-in, so hits
/// show only in its counters and flags.
class MotionFixture {
  public:
    MotionFixture();
    ~MotionFixture();

    engine::SceneHarness& harness() { return *sceneHarness; }
    engine::Engine& engine() { return sceneHarness->engine(); }
    engine::GameObject& runner() { return *runnerObject; }
    PlayerMotor& motor() { return *runnerObject->GetComponent<PlayerMotor>(); }
    engine::Animator& runnerAnim() { return *runnerObject->GetComponent<engine::Animator>(); }
    engine::GameObject& chaserObject() { return *chaser; }
    ZuruzareChaserMotor& chaserMotor() { return *chaser->GetComponent<ZuruzareChaserMotor>(); }
    GameManager& run() { return GameManager::Instance(); }
    /// Runs frames for `seconds` of game time at the harness's frame time.
    void Step(double seconds) { sceneHarness->StepSeconds(seconds); }
    /// Puts an object with a trigger box of `size` and component `T` at `position`.
    template <class T>
    T& Place(const std::string& name, glm::vec3 position, const std::string& tag = "",
             glm::vec3 size = glm::vec3(1.0f));

  private:
    std::unique_ptr<engine::SceneHarness> sceneHarness;
    engine::GameObject* runnerObject = nullptr;
    engine::GameObject* chaser = nullptr;
};

/// Clears the class-wide run flags that one test could leave for the next.
void ResetRunFlags();

template <class T>
T& MotionFixture::Place(const std::string& name, glm::vec3 position, const std::string& tag,
                        glm::vec3 size) {
    T* placed = nullptr;
    sceneHarness->Build([&](engine::Engine& core) {
        engine::GameObject& object = core.CreateObject(name);
        object.setTag(tag);
        object.transform().setPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = size;
        placed = &object.AddComponent<T>();
    });
    return *placed;
}

}  // namespace motiontest
