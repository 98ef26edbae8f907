#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class PlayerData;
class SoundController;

/// Small look-ups shared by the run controller, the pickups, the motors and the hazards.
namespace runsupport {

/// The player profile, or null when none is alive.
PlayerData* Profile();
/// True when the local save's sound-effect switch is on.
bool SfxOn();
/// Plays one sound effect of the sound player, if effects are on and a sound player lives.
void PlayEffect(void (SoundController::*effect)());
/// Shows or hides an object the scene may have left empty.
void Show(const engine::Ref<engine::GameObject>& object, bool visible);
/// Writes a text widget the scene may have left empty.
void SetText(const engine::Ref<engine::Text>& widget, std::string text);
/// The first descendant of `root` named `name` (depth first, inactive ones included), or null.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name);

}  // namespace runsupport
