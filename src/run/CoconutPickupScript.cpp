#include "run/CoconutPickupScript.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "run/GameManager.h"

void CoconutPickupScript::OnTriggerEnter(engine::Collider& other) {
    // A second contact in the frame the pickup goes would count it twice.
    if (!other.gameObject().CompareTag(Constants::PlayerTag) || gameObject().isBeingDestroyed())
        return;
    GameManager::Instance().DoCoconutPickup(1);
    engine().Destroy(gameObject());
    runsupport::PlayEffect(&SoundController::PlayPickUpSound);
}
