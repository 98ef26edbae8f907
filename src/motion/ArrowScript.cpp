/*
 * On the runner's touch, reports the hit, destroys the arrow and plays its sound; other colliders
 * are ignored.
 */
#include "motion/ArrowScript.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/HazardContact.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"

ArrowScript::ArrowScript() {
    // Registers the method under its name, so it can be called by that string; renaming it must
    // keep the string callers use.
    RegisterCall("DestroyObject", &ArrowScript::DestroyObject);
}

void ArrowScript::OnTriggerEnter(engine::Collider& other) {
    // An arrow is the one hazard the runner's immunity does not stop.
    if (!hazardcontact::IsRunner(other)) return;
    hazardcontact::ReportHit(Constants::ARROW_OBSTACLE);
    engine().Destroy(gameObject());
    runsupport::PlayEffect(&SoundController::PlayArrowSound);
}

void ArrowScript::DestroyObject() {
    engine().Destroy(gameObject());
}
