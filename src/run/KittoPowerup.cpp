#include "run/KittoPowerup.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"
#include "run/GameManager.h"

void KittoPowerup::OnTriggerEnter(engine::Collider& other) {
    // A second contact in the frame the pickup goes would count it twice.
    if (!other.gameObject().CompareTag(Constants::PlayerTag) || gameObject().isBeingDestroyed())
        return;
    GameManager::Instance().DoKittoPickup(true);
    engine().Destroy(gameObject());
    runsupport::PlayEffect(&SoundController::PlaySuperSandalsPowerUpSound);
}
