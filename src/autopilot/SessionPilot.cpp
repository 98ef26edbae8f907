#include "autopilot/SessionPilot.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Widget.h"
#include "foundation/SceneNames.h"
#include "run/GameManager.h"

namespace {

// A player waits a moment for a screen to settle before the next tap.
constexpr double TAP_PAUSE = 1.0;

}  // namespace

SessionPilot::SessionPilot(engine::Engine& engine, double runSeconds, AutopilotOptions options)
    : engine(engine), runSeconds(runSeconds), options(options) {
    // A run that ends is the point: the pilot never spends cowries on a revive.
    this->options.reviveWithCowries = false;
}

bool SessionPilot::Tap(std::string_view name) {
    const double now = engine.time().unscaledTime();
    if (now - lastTap < TAP_PAUSE || !gestures.empty()) return false;
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object || !object->activeInHierarchy()) return false;
    const glm::vec2 at = engine::Widget::Of(*object).ScreenRect().center();
    gestures.push_back({{engine::Touch{0, at, {0, 0}, engine::TouchPhase::Began, 1}}, {}});
    gestures.push_back({{engine::Touch{0, at, {0, 0}, engine::TouchPhase::Ended, 1}}, {}});
    lastTap = now;
    return true;
}

void SessionPilot::InMenu() {
    // The daily wheel greets the player in the middle of the menu; it slides aside once put off.
    engine::GameObject* wheel = engine::GameObject::Find("DailyRewardPanel");
    if (wheel && wheel->activeInHierarchy() &&
        engine::Widget::Of(*wheel).anchoredPosition().x == 0.0f && Tap("LaterButton")) {
        return;
    }
    Tap("StartGameButton");
}

engine::InputFrame SessionPilot::InRun() {
    if (!pilot) {
        pilot.emplace(engine, options);
        runStart = engine.time().unscaledTime();
    }
    if (GameManager::playerHasDied) {
        Tap("DoneButton");
        return {};
    }
    if (engine.time().unscaledTime() - runStart < runSeconds) return pilot->Sample();
    return {};
}

engine::InputFrame SessionPilot::Sample() {
    const std::string& now = engine.scenes().activeSceneName();
    if (now != scene) {
        scene = now;
        pilot.reset();
        gestures.clear();
        lastTap = engine.time().unscaledTime();
    }
    engine::InputFrame frame;
    if (scene == SceneNames::LOGIN_SCENE) {
        Tap("ButtonPlayGamesUI");
    } else if (scene == SceneNames::MAIN_MENU_SCENE) {
        InMenu();
    } else if (scene == SceneNames::GAMEPLAY_SCENE || scene == SceneNames::GAME_PLAY_SCENE) {
        frame = InRun();
    }
    if (!gestures.empty()) {
        frame = std::move(gestures.front());
        gestures.pop_front();
    }
    return frame;
}
