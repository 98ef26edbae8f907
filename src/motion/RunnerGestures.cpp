/*
 * Keeps one gesture flag raised at a time, swapping it in a repeating call that finds its method
 * through the name registered in the constructor.
 */
#include "motion/RunnerGestures.h"

#include "engine/Engine.h"
#include "foundation/Constants.h"

const std::array<std::string_view, 14> RunnerGestures::animVars = Constants::IDLE_GESTURES;

namespace {

constexpr float GESTURE_EVERY_SECONDS = 4.0f;

}  // namespace

RunnerGestures::RunnerGestures() {
    RegisterCall("PlayGestureAnim", &RunnerGestures::PlayGestureAnim);
}

void RunnerGestures::Awake() {
    anim = GetComponent<engine::Animator>();
}

void RunnerGestures::Start() {
    InvokeRepeating("PlayGestureAnim", 0.0f, GESTURE_EVERY_SECONDS);
}

void RunnerGestures::PlayGestureAnim() {
    engine::Animator* animator = anim.get();
    if (!animator) return;
    // The old flag is lowered first because the draw can repeat it; lowering it last would then
    // leave no flag raised.
    if (!currentGesture.empty()) animator->SetBool(currentGesture, false);
    int drawn = engine().random().Range(0, static_cast<int>(animVars.size()));
    currentGesture = std::string(animVars[static_cast<std::size_t>(drawn)]);
    animator->SetBool(currentGesture, true);
}
