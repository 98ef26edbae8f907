#pragma once

#include <string_view>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine
class SoundController;

/// What the hazards share when something touches them.
namespace hazardcontact {

/// True when `other` belongs to the runner (tag "Player").
bool IsRunner(const engine::Collider& other);
/// True when the run controller holds the runner immune right now.
bool RunnerIsImmune();
/// Reports a hit of `obstacleType` to the run controller.
void ReportHit(std::string_view obstacleType);
/// The crash sound, if sound effects are on.
void PlayCrash();
/// Plays one clip of `clips`, drawn uniformly, as a one-shot on `source`; nothing when either is
/// missing.
void PlayAnyClip(engine::AudioSource* source, const std::vector<engine::AudioClipRef>& clips);
/// While sound effects are on, starts a new clip of `clips` whenever `source` has gone quiet.
void KeepPlaying(engine::AudioSource* source, const std::vector<engine::AudioClipRef>& clips);

}  // namespace hazardcontact
