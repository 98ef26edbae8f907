#pragma once

#include <glm/glm.hpp>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

/// The motion of a power-up pickup: it spins about the world's vertical axis and bobs up and down
/// around its starting position, in step with the physics clock.
class PowerUpEffects : public engine::Component {
  public:
    /// Spin speed.
    float degreesPerSecond = 100.0f;
    /// Height of the bob either side of the start.
    float amplitude = 0.3f;
    /// Bob speed (sin of fixed-step time times pi times this).
    float frequency = 3.0f;
    /// The object's own audio source, taken before the first frame.
    engine::Ref<engine::AudioSource> myAudio;
    /// Kept for the scenes; no operation plays it.
    engine::AudioClipRef powerUpCollection;
    /// The starting position, and the position being built.
    glm::vec3 posOffset{0.0f};
    glm::vec3 tempPos{0.0f};

    /// Remembers the starting position.
    void Start() override;
    /// Spins and bobs.
    void Update() override;
};
