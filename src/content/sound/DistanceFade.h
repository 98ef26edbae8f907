#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
}

namespace sound {

/// Turns the audio source of its object down with the distance from the runner, so a hazard's
/// own sound (the evil pot's bubbling, the monkey's chatter) grows as it comes near instead of
/// sounding at full strength from tiles away.
class DistanceFade : public engine::Component {
  public:
    /// The source's volume right beside the runner.
    float loudest = 0.6f;
    /// Units from the runner beyond which the source is silent.
    float silentBeyond = 45.0f;

    /// Takes the object's audio source and silences it until the runner is known.
    void Awake() override;
    /// Sets the volume for the runner's distance.
    void Update() override;

  private:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::GameObject> runner;
};

}  // namespace sound
