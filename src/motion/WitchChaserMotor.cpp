/*
 * Draws an attack as the component wakes, raises the matching animator flag and schedules the
 * registered call that lowers it again. The drawn index stays in `witchAttackIndex`, which ties
 * the later clearing to the flag that was raised. Contact is handled apart from this: the player
 * entering the trigger is reported to the current run as an obstacle hit.
 */
#include "motion/WitchChaserMotor.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/RunStatus.h"

namespace {

constexpr int ATTACK_CHOICES = 3;

}  // namespace

WitchChaserMotor::WitchChaserMotor() {
    RegisterCall("CancelRandomAnimation", &WitchChaserMotor::CancelRandomAnimation);
}

void WitchChaserMotor::Awake() {
    anim = GetComponent<engine::Animator>();
    PlayRandomAnimation(true);
}

void WitchChaserMotor::PlayRandomAnimation(bool animState) {
    int index = engine().random().Range(0, ATTACK_CHOICES);
    // With only two titles, a drawn index of 2 raises no flag, but it is still recorded below as
    // the chosen attack.
    if (engine::Animator* animator = anim.get();
        animator && index < static_cast<int>(witchAnimTitles.size())) {
        animator->SetBool(witchAnimTitles[static_cast<std::size_t>(index)], animState);
    }
    witchAttackIndex = index;
    Invoke("CancelRandomAnimation", ATTACK_ANIMATION_SECONDS);
}

void WitchChaserMotor::CancelRandomAnimation() {
    if (engine::Animator* animator = anim.get();
        animator && witchAttackIndex < static_cast<int>(witchAnimTitles.size())) {
        animator->SetBool(witchAnimTitles[static_cast<std::size_t>(witchAttackIndex)], false);
    }
}

void WitchChaserMotor::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Constants::PlayerTag)) return;
    RunStatus* run = RunStatus::Current();
    if (!run || run->isRunnerImmune()) return;
    run->DoObstacleHit(Constants::EVIL_POT);
}
