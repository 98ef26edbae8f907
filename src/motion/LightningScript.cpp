/*
 * Turns a vulnerable runner's touch into a stagger, a hit report and a crash sound.
 */
#include "motion/LightningScript.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/HazardContact.h"
#include "motion/RunnerStagger.h"

void LightningScript::OnTriggerEnter(engine::Collider& other) {
    engine().log().Write("Player has hit lightning");
    if (!hazardcontact::IsRunner(other) || hazardcontact::RunnerIsImmune()) return;
    // The coroutine receives this bolt's own flag, and no second stagger starts while it is set.
    if (!isStaggering) StartCoroutine(PlayerStagger(&other.gameObject(), isStaggering));
    hazardcontact::ReportHit(Constants::LIGHTNING);
    hazardcontact::PlayCrash();
}
