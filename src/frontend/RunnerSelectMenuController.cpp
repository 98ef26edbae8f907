/*
 * Keeps the preview model, name, background, row position and profile in step with one runner
 * index. Arrow taps and direct choices meet in `StepTo`, which replaces the preview, slides the
 * row, stores the choice and raises the event; `Start` does only the showing part. `Update` hides
 * or reveals the preview by moving its parent.
 */
#include "frontend/RunnerSelectMenuController.h"

#include "engine/GameObject.h"
#include "foundation/MyEvents.h"
#include "foundation/PlayerData.h"
#include "frontend/MainMenuController.h"
#include "frontend/SelectPlayerButton.h"

void RunnerSelectMenuController::Start() {
    const PlayerData* player = PlayerData::instance.get();
    // Without a profile the screen starts on runner 0.
    selectedRunner = currentRunnerIndex = player ? player->getSelectedRunner() : 0;
    SpawnRunner();
    if (SelectPlayerButton* button = RowButton(selectedRunner)) button->CentreAtOnce();
}

SelectPlayerButton* RunnerSelectMenuController::RowButton(int index) const {
    if (index < 0 || index >= RUNNER_COUNT) return nullptr;
    return rowButtons[static_cast<std::size_t>(index)].get();
}

void RunnerSelectMenuController::Update() {
    engine::GameObject* spawn = runnerSpawnPoint.get();
    if (!spawn) return;
    engine::GameObject* menuObject = engine::GameObject::FindWithTag("ControllerMainMenu");
    const MainMenuController* menu =
        menuObject ? menuObject->GetComponent<MainMenuController>() : nullptr;
    const bool overlayOpen = menu && (menu->isSettingsVisible || menu->userProfileVisible);
    if (!showRunners || overlayOpen) {
        spawn->transform().setPosition(invisibleSpawnPoint);
    } else if (hasNotShownBefore) {
        // The visible position is written once, while `hasNotShownBefore` is set; the hidden one
        // is written every frame the preview must stay away.
        spawn->transform().setPosition(visibleSpawnPoint);
        hasNotShownBefore = false;
    }
}

void RunnerSelectMenuController::LeftButtonTap() {
    // From runner 0 the left arrow goes to 5; from 3 it goes to 2.
    StepTo(currentRunnerIndex == 0 ? RUNNER_COUNT - 1 : currentRunnerIndex - 1);
}

void RunnerSelectMenuController::RightButtonTap() {
    StepTo(currentRunnerIndex == RUNNER_COUNT - 1 ? 0 : currentRunnerIndex + 1);
}

void RunnerSelectMenuController::StepTo(int index) {
    if (index < 0 || index >= RUNNER_COUNT) return;
    selectedRunner = currentRunnerIndex = index;
    if (engine::GameObject* spawn = runnerSpawnPoint.get()) {
        // A profile index out of range left no preview to replace.
        if (spawn->transform().childCount() > 0)
            engine().Destroy(spawn->transform().GetChild(0)->gameObject());
    }
    SpawnRunner();
    // The arrows move the row too, so its centre mark always names the runner shown.
    if (SelectPlayerButton* button = RowButton(index)) button->OnClickRunner();
    if (PlayerData* player = PlayerData::instance.get()) player->setSelectedRunner(index);
    // Raised after the profile is updated, so a listener that reads the profile finds the new
    // runner.
    if (MyEvents* events = MyEvents::current.get()) events->NewRunnerSelected();
}

void RunnerSelectMenuController::SpawnRunner() {
    if (selectedRunner < 0 || selectedRunner >= RUNNER_COUNT) return;
    const auto index = static_cast<std::size_t>(selectedRunner);
    if (engine::GameObject* spawn = runnerSpawnPoint.get(); spawn && runners[index]) {
        engine().Instantiate(*runners[index], spawn->transform());
    }
    if (currentRunnerName) currentRunnerName->text = runnerNames[index];
    // Backgrounds of the other runners are switched off in the same pass, so no earlier one stays
    // on.
    for (std::size_t i = 0; i < characterSelectBgs.size(); ++i) {
        if (characterSelectBgs[i]) characterSelectBgs[i]->SetActive(i == index);
    }
}
