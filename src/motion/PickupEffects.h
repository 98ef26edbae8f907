#pragma once

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Object.h"

/// The motion of a pickup in the world: it turns 1 degree per frame about its own z axis until
/// the runner touches it, then rises 0.2 along its own y axis every frame instead.
class PickupEffects : public engine::Component {
  public:
    /// The runner has touched the pickup.
    bool goUp = false;
    /// The object's own audio source, taken before the first frame.
    engine::Ref<engine::AudioSource> myAudio;
    /// Kept for the scenes; no operation plays them.
    engine::AudioClipRef asaCollection;
    engine::AudioClipRef coconutCollection;

    /// Takes the object's audio source.
    void Start() override;
    /// Turns or rises.
    void Update() override;
    /// Starts the rise on the runner's touch.
    void OnTriggerEnter(engine::Collider& other) override;
};
