/*
 * Answers a vulnerable runner's touch with a stagger, a hit report and a crash sound.
 */
#include "motion/ObstacleScript.h"

#include "engine/Collider.h"
#include "foundation/Constants.h"
#include "motion/HazardContact.h"
#include "motion/RunnerStagger.h"

void ObstacleScript::OnTriggerEnter(engine::Collider& other) {
    if (!hazardcontact::IsRunner(other) || hazardcontact::RunnerIsImmune()) return;
    // A touch during a stagger still reports a hit; only the stagger is not restarted.
    if (!isStaggering) StartCoroutine(PlayerStagger(&other.gameObject(), isStaggering));
    hazardcontact::ReportHit(Constants::ROCK_OBSTACLE);
    hazardcontact::PlayCrash();
}
