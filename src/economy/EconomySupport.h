#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class PlayerData;
class SoundController;

/// Small look-ups the shop, the cowry packs and the adverts share.
namespace economy {

/// The player profile, or null when none is alive.
PlayerData* Profile();
/// Plays one sound effect when the local save's effects switch is on and a sound player lives.
void PlayEffect(void (SoundController::*effect)());
/// Shows or hides an object the scene may have left empty.
void Show(const engine::Ref<engine::GameObject>& object, bool visible);
/// Writes a text widget the scene may have left empty.
void SetText(const engine::Ref<engine::Text>& widget, const std::string& text);
/// Greys a purchase button out while its price is out of reach; it still answers a press, so
/// the player learns why nothing was bought.
void LookAffordable(const engine::Ref<engine::Button>& button, bool affordable);

}  // namespace economy
