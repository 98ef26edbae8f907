#pragma once

#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// The monkey that rushes at the runner: it moves straight at the runner at 6 units per second,
/// chatters, reports a "monkey" hit and goes when it reaches a runner who is not immune, goes
/// with a coconut that hits it, and goes by itself 5 s after its first frame.
class MonkeyAttack : public engine::Component {
  public:
    /// Units per second the monkey closes on the runner.
    static constexpr float RUSH_SPEED = 6.0f;
    /// Seconds the monkey lives when it touches nothing.
    static constexpr float LIFETIME = 5.0f;

    /// Its chattering clips and the source that plays them (scene data).
    std::vector<engine::AudioClipRef> monkeyChatteringSounds;
    engine::Ref<engine::AudioSource> myAudio;

    /// Finds the runner.
    void Awake() override;
    /// Schedules its own removal after 5 s.
    void Start() override;
    /// Rushes at the runner and chatters.
    void Update() override;
    /// The runner's touch and a coconut's hit.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Plays one random chattering clip as a one-shot on `myAudio`.
    void PlayMonkeyChatteringSounds();

  private:
    engine::Ref<engine::GameObject> playerObject;
    bool isStaggering = false;
};
