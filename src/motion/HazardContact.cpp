/*
 * Shared steps for hazards: identify the runner, query or notify the current run, and play sounds.
 * Without a current run, the runner counts as not immune and hits are dropped.
 */
#include "motion/HazardContact.h"

#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "foundation/Constants.h"
#include "motion/RunStatus.h"
#include "motion/RunSupport.h"
#include "motion/SoundController.h"

namespace hazardcontact {

bool IsRunner(const engine::Collider& other) {
    return other.gameObject().CompareTag(Constants::PlayerTag);
}

bool RunnerIsImmune() {
    const RunStatus* run = RunStatus::Current();
    return run && run->isRunnerImmune();
}

void ReportHit(std::string_view obstacleType) {
    if (RunStatus* run = RunStatus::Current()) run->DoObstacleHit(obstacleType);
}

void PlayCrash() {
    runsupport::PlayEffect(&SoundController::PlayCrashSound);
}

void PlayAnyClip(engine::AudioSource* source, const std::vector<engine::AudioClipRef>& clips) {
    if (!source || clips.empty()) return;
    // The upper bound is exclusive, so three clips give 0, 1 or 2.
    int pick = source->engine().random().Range(0, static_cast<int>(clips.size()));
    source->PlayOneShot(clips[static_cast<std::size_t>(pick)]);
}

void KeepPlaying(engine::AudioSource* source, const std::vector<engine::AudioClipRef>& clips) {
    // The `isPlaying` test lets callers repeat this every frame without stacking clips over each
    // other.
    if (runsupport::SfxOn() && source && !source->isPlaying()) PlayAnyClip(source, clips);
}

}  // namespace hazardcontact
