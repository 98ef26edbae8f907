#include "motion/PickupEffects.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"

namespace {

// Per frame, not per second: the pickup turns and rises with the frame rate.
constexpr float TURN_DEGREES_PER_FRAME = 1.0f;
constexpr float RISE_PER_FRAME = 0.2f;

}  // namespace

void PickupEffects::Start() {
    myAudio = GetComponent<engine::AudioSource>();
}

void PickupEffects::Update() {
    if (!goUp) {
        transform().Rotate({0.0f, 0.0f, TURN_DEGREES_PER_FRAME});
        return;
    }
    transform().Translate(transform().up() * RISE_PER_FRAME);
}

void PickupEffects::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(Constants::PlayerTag)) goUp = true;
}
