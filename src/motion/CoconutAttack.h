#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// The coconut the runner throws: it flies straight at the monkey at 24 units per second. The
/// monkey handles the meeting; a coconut whose monkey is gone has nothing to hit and goes too.
class CoconutAttack : public engine::Component {
  public:
    /// Units per second of the coconut's flight.
    static constexpr float FLIGHT_SPEED = 24.0f;

    /// Finds the monkey.
    void Awake() override;
    /// Flies towards the monkey, or goes when there is none.
    void FixedUpdate() override;
    /// Does nothing: the monkey handles the meeting.
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Ref<engine::GameObject> monkey;
};
