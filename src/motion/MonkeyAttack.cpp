/*
 * Chases the runner's current position every frame and keeps the monkey chattering. Its life ends
 * on touching a vulnerable runner, on meeting a coconut, or when the delay set in Start runs out,
 * whichever comes first.
 */
#include "motion/MonkeyAttack.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/HazardContact.h"

void MonkeyAttack::Awake() {
    playerObject = engine::GameObject::FindWithTag(Constants::PlayerTag);
}

void MonkeyAttack::Start() {
    engine().Destroy(gameObject(), LIFETIME);
}

void MonkeyAttack::Update() {
    if (engine::GameObject* runner = playerObject.get()) {
        glm::vec3 here = transform().position();
        glm::vec3 gap = runner->transform().position() - here;
        // A frame of 0.02 s allows 0.12 units of movement; a smaller gap, including zero, is
        // closed exactly without dividing by it.
        float reach = RUSH_SPEED * engine().time().deltaTime();
        float distance = glm::length(gap);
        // Straight at the runner, never past it.
        transform().setPosition(distance <= reach ? here + gap : here + gap * (reach / distance));
    }
    hazardcontact::KeepPlaying(myAudio.get(), monkeyChatteringSounds);
}

void MonkeyAttack::OnTriggerEnter(engine::Collider& other) {
    if (hazardcontact::IsRunner(other) && !hazardcontact::RunnerIsImmune()) {
        hazardcontact::ReportHit(Constants::MONKEY);
        engine().Destroy(gameObject());
        hazardcontact::PlayCrash();
    }
    // Both objects are destroyed here because the coconut's own trigger handler does nothing.
    if (other.gameObject().CompareTag(Constants::CoconutTag)) {
        engine().Destroy(other.gameObject());
        engine().Destroy(gameObject());
    }
}

void MonkeyAttack::PlayMonkeyChatteringSounds() {
    hazardcontact::PlayAnyClip(myAudio.get(), monkeyChatteringSounds);
}
