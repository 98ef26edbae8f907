/*
 * Keeps a set of session counters and redraws after every change: each setter or adder updates its
 * field and then has UpdateScoresText rewrite the bound texts. The shared `instance` is filled
 * either by Instance on demand or by the Awake of a board that is already in a scene. Texts that
 * are not bound are skipped, so a board without them still counts.
 */
#include "motion/UIAndScoresManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

void Write(const engine::Ref<engine::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

UIAndScoresManager& UIAndScoresManager::Instance() {
    if (!instance) {
        engine::Engine& engine = engine::Engine::Current();
        instance = &engine.CreateObject("UIAndScoresManager").AddComponent<UIAndScoresManager>();
    }
    return *instance;
}

void UIAndScoresManager::Awake() {
    // The comparison with `this` keeps the board that is already recorded from switching itself
    // off.
    if (instance && instance.get() != this) {
        // The engine keeps components for their object's life, so a second board is switched
        // off instead; its object and the object's other components stay.
        setEnabled(false);
        return;
    }
    instance = this;
}

void UIAndScoresManager::ResetScores() {
    score = sessionASACount = sessionLivesCount = sessionCoconutCount = sessionCowrieCount = 0;
    UpdateScoresText();
}

void UIAndScoresManager::SetAsaCount(int asaCount) {
    sessionASACount = asaCount;
    UpdateScoresText();
}

void UIAndScoresManager::IncreaseAsaCount(int asaCount) {
    sessionASACount += asaCount;
    UpdateScoresText();
}

void UIAndScoresManager::IncreaseCoconutCount(int coconutCount) {
    sessionCoconutCount += coconutCount;
    UpdateScoresText();
}

void UIAndScoresManager::IncreaseLivesCount(int livesCount) {
    sessionLivesCount += livesCount;
    UpdateScoresText();
}

void UIAndScoresManager::IncreaseCowrieCount(int cowrieCount) {
    sessionCowrieCount += cowrieCount;
    // Cowries have no text in the redraw, so the new total is visible only in the log and through
    // `cowries()`.
    engine().log().Write("cowrieCount: " + std::to_string(sessionCowrieCount));
    UpdateScoresText();
}

void UIAndScoresManager::UpdateScoresText() {
    Write(livesText, sessionLivesCount);
    Write(ASAText, sessionASACount);
    // The same count goes to two texts, which keeps the pause figure equal to the running one.
    Write(ASATextPause, sessionASACount);
    Write(coconutText, sessionCoconutCount);
}
