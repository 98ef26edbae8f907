#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

/// The monkey of the main menu's backdrop: while sound effects are on it chatters, one random
/// clip after another.
class MainMenuMonkey : public engine::Component {
  public:
    /// Scene data: the chatter clips and the source they play on.
    std::vector<engine::AudioClipRef> monkeyChatteringSounds;
    engine::Ref<engine::AudioSource> myAudio;

    /// Starts the next chatter once the last one has ended.
    void Update() override;
    /// Plays one chatter clip, drawn at random, as a one-shot.
    void PlayMonkeyChatteringSounds();
};
