#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// The coconut the runner throws: it flies straight at the monkey at 24 units per second. The
/// monkey handles the meeting; once the monkey is gone the coconut keeps its last heading.
class CoconutAttack : public engine::Component {
  public:
    /// Units per second of the coconut's flight.
    static constexpr float FLIGHT_SPEED = 24.0f;

    /// Finds the monkey.
    void Awake() override;
    /// Flies towards the monkey.
    void FixedUpdate() override;
    /// Does nothing: the monkey handles the meeting.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<engine::GameObject> monkey;
    glm::vec3 heading{0.0f, 0.0f, 1.0f};
};
