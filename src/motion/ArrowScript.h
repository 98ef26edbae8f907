#pragma once

#include "engine/Component.h"

/// The witch's arrow: hits the runner whether or not it is immune ("arrow"), then goes.
class ArrowScript : public engine::Component {
  public:
    /// Seconds an arrow lives (read by no operation).
    static inline float arrowLifetime = 7.0f;

    ArrowScript();
    /// Handles the runner's touch.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Destroys the arrow (no caller in code; an animation event may call it).
    void DestroyObject();
};
