/*
 * Ties one source's volume to its distance from the runner: Awake caches and mutes the source,
 * then Update looks the runner up by tag while it has none and sets the volume anew, silent if
 * there is no runner.
 */
#include "content/sound/DistanceFade.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "foundation/Constants.h"

namespace sound {

void DistanceFade::Awake() {
    source = gameObject().GetComponent<engine::AudioSource>();
    if (engine::AudioSource* own = source.get()) own->setVolume(0.0f);
}

void DistanceFade::Update() {
    engine::AudioSource* own = source.get();
    if (!own) return;
    if (!runner) runner = engine::GameObject::FindWithTag(Constants::PlayerTag);
    const engine::GameObject* listener = runner.get();
    if (!listener || silentBeyond <= 0.0f) {
        own->setVolume(0.0f);
        return;
    }
    const float distance = glm::length(transform().position() - listener->transform().position());
    // Falls off with the square of the nearness, as a sound fades into the distance.
    const float nearness = std::clamp(1.0f - distance / silentBeyond, 0.0f, 1.0f);
    // At half the default 45 units, 0.6 * 0.5 * 0.5 gives 0.15.
    own->setVolume(loudest * nearness * nearness);
}

}  // namespace sound
