/*
 * Helpers that look up their target at call time and quietly do nothing, or return null or false,
 * when it is absent, so callers need no checks of their own before a call.
 */
#include "motion/RunSupport.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/GameController.h"
#include "foundation/PlayerData.h"
#include "motion/SoundController.h"

namespace runsupport {

PlayerData* Profile() {
    return PlayerData::instance.get();
}

bool SfxOn() {
    GameController* store = GameController::instance.get();
    // Without a live store, effects count as off.
    return store && store->isSfxOn;
}

void PlayEffect(void (SoundController::*effect)()) {
    if (!SfxOn()) return;
    if (SoundController* sound = SoundController::instance.get()) (sound->*effect)();
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* target = object.get()) target->SetActive(visible);
}

void SetText(const engine::Ref<engine::Text>& widget, std::string text) {
    if (engine::Text* target = widget.get()) target->text = std::move(text);
}

engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.name() == name) return &object;
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a shallower one. `root` itself is not compared.
        if (engine::GameObject* found = FindDescendant(object, name)) return found;
    }
    return nullptr;
}

}  // namespace runsupport
