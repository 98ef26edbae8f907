/*
 * Wraps profile, sound and widget access in null checks, so screens can pass unset scene
 * references straight in; the pointer from Profile is the one result callers must test themselves.
 */
#include "economy/EconomySupport.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "motion/SoundController.h"

namespace economy {
namespace {

constexpr glm::vec4 AFFORDABLE_TINT{1.0f};
constexpr glm::vec4 OUT_OF_REACH_TINT{0.5f, 0.5f, 0.55f, 1.0f};

}  // namespace

PlayerData* Profile() {
    return PlayerData::instance.get();
}

void PlayEffect(void (SoundController::*effect)()) {
    // Without a GameController the switch can't be read, and the effect stays silent.
    if (!GameController::instance || !GameController::instance->isSfxOn) return;
    if (SoundController* sound = SoundController::instance.get()) (sound->*effect)();
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}

void LookAffordable(const engine::Ref<engine::Button>& button, bool affordable) {
    // Changes the tint alone, leaving the button's interactable state as it was.
    if (button) button->normalColor = affordable ? AFFORDABLE_TINT : OUT_OF_REACH_TINT;
}

}  // namespace economy
