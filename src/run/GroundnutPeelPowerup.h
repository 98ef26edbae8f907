#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

/// A groundnut peel pickup: every contact is logged; the runner's touch switches the groundnut
/// peel on, removes the pickup and plays the power-up sound.
class GroundnutPeelPowerup : public engine::Component {
  public:
    /// Kept for the scenes; no operation uses them.
    engine::Ref<engine::AudioSource> myAudio;
    engine::Ref<engine::GameObject> groundnutPeelInMotion;
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::GameObject> playerTransform;
    bool isPickedUp = false;

    /// Logs the contact, then acts on the runner's touch only.
    void OnTriggerEnter(engine::Collider& other) override;
};
