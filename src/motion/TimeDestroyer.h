#pragma once

#include "engine/Component.h"

/// A timed destroyer a scene may attach: `DestroyObject` removes its object unless the run is dead.
class TimeDestroyer : public engine::Component {
  public:
    /// Lifetimes no operation reads.
    static inline float LifeTime = 20.0f;
    static inline float arrowLifetime = 7.0f;

    TimeDestroyer();
    /// Destroys the object unless the run's state is `Dead`.
    void DestroyObject();
};
