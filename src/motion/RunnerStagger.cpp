/*
 * Times a stagger as a coroutine that sets two flags, waits and clears them.
 */
#include "motion/RunnerStagger.h"

#include "engine/Animator.h"
#include "foundation/Constants.h"

// `isStaggering` is a reference written again after the wait, so the caller's variable must
// outlive the task.
engine::Task PlayerStagger(engine::Ref<engine::GameObject> playerObject, bool& isStaggering) {
    isStaggering = true;
    engine::Ref<engine::Animator> anim;
    if (engine::GameObject* runner = playerObject.get())
        anim = runner->GetComponentInChildren<engine::Animator>();
    if (engine::Animator* animator = anim.get()) animator->SetBool(Constants::STAGGER, true);
    co_await engine::WaitForSeconds{STAGGER_SECONDS};
    if (engine::Animator* animator = anim.get()) animator->SetBool(Constants::STAGGER, false);
    isStaggering = false;
}
