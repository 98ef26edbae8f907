/*
 * Keeps the pot sounding every frame and turns a vulnerable runner's touch into a hit report and a
 * crash sound, leaving the details to the shared hazard helpers.
 */
#include "motion/BigClayPotScript.h"

#include "engine/Collider.h"
#include "foundation/Constants.h"
#include "motion/HazardContact.h"

void BigClayPotScript::Update() {
    hazardcontact::KeepPlaying(myAudio.get(), magicPotSounds);
}

void BigClayPotScript::OnTriggerEnter(engine::Collider& other) {
    if (!hazardcontact::IsRunner(other) || hazardcontact::RunnerIsImmune()) return;
    hazardcontact::ReportHit(Constants::EVIL_POT);
    hazardcontact::PlayCrash();
}

void BigClayPotScript::PlayMagicPotSounds() {
    hazardcontact::PlayAnyClip(myAudio.get(), magicPotSounds);
}
