#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CharacterController;
}

/// A dormant character-controller motor (no scene uses it): constant forward speed and keyboard
/// lanes only, easing towards the lane at 80 × frame time.
class PlayerController : public engine::Component {
  public:
    /// Forward speed (scene data).
    float forwardSpeed = 0.0f;
    /// Distance between lane centres.
    float laneDistance = 1.8f;

    /// Takes its character controller.
    void Start() override;
    /// Keys and the easing towards the lane.
    void Update() override;
    /// Moves the character controller forward.
    void FixedUpdate() override;
    /// The wanted lane, 0 to 2, for tests.
    int getDesiredLane() const { return desiredLane; }

  private:
    engine::Ref<engine::CharacterController> controller;
    glm::vec3 direction{0.0f};
    int desiredLane = 1;
};
