#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// A trigger a scene may place on the track: when the runner enters it, it nudges its monkey once
/// towards `targetPosition`.
class MonkeyTriggerScript : public engine::Component {
  public:
    /// The monkey it moves (scene data).
    engine::Ref<engine::GameObject> monkey;

    /// Handles the runner's entry.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    glm::vec3 targetPosition{0.0f};
    glm::vec3 directionOfTravel{0.0f};
    float speed = 20.0f;
};
