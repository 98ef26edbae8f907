/*
 * Keeps the played state's name and a clock that Update moves on by frame time times playback
 * speed.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"

namespace engine {

bool Animator::GetBool(std::string_view name) const {
    // Uses find, so asking about an unset flag never adds it.
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    state = std::string(name);
    timeInState = normalizedTime;
}

void Animator::Update() {
    timeInState += static_cast<double>(engine().time().deltaTime()) * playbackSpeed;
}

}  // namespace engine
