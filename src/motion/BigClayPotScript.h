#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

/// The evil pot on the track: heard all the time, and deadly ("evil_pot") to a runner who is not
/// immune.
class BigClayPotScript : public engine::Component {
  public:
    /// Its brewing clips and the source that plays them (scene data).
    std::vector<engine::AudioClipRef> magicPotSounds;
    engine::Ref<engine::AudioSource> myAudio;

    /// Keeps a brewing clip playing.
    void Update() override;
    /// Handles the runner's touch.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Plays one random brewing clip as a one-shot on `myAudio`.
    void PlayMagicPotSounds();

  private:
    bool shouldPlay = false;
};
