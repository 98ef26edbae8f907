#pragma once

#include "engine/Component.h"

/// The removal volume behind the runner: destroys every object that enters it except the chaser.
class EnviromentDestroyer : public engine::Component {
  public:
    /// Destroys the entering collider's object unless it is tagged "Chaser".
    void OnTriggerEnter(engine::Collider& other) override;
};
