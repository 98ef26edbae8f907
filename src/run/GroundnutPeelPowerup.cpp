#include "run/GroundnutPeelPowerup.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "run/GameManager.h"

void GroundnutPeelPowerup::OnTriggerEnter(engine::Collider& other) {
    engine().log().Write("Groundnut Peel pickup");
    // A second contact in the frame the pickup goes would count it twice.
    if (!other.gameObject().CompareTag(Constants::PlayerTag) || gameObject().isBeingDestroyed())
        return;
    GameManager::Instance().DoGroundnutPeelPickup(true);
    engine().Destroy(gameObject());
    runsupport::PlayEffect(&SoundController::PlayOtherPowerUpSound);
}
