/*
 * Works out where the row must stand for this button to meet the centre mark and passes that to
 * `SelectController` through its static target and flag. A selection goes through the runner
 * menu's `StepTo`, which starts the slide itself.
 */
#include "frontend/SelectPlayerButton.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/GameController.h"
#include "frontend/RunnerSelectMenuController.h"
#include "frontend/SelectController.h"

void SelectPlayerButton::OnClickRunner() {
    const engine::GameObject* centre = centerSelect.get();
    const engine::GameObject* row = selectContainer.get();
    if (!centre || !row) return;
    const glm::vec3 rowAt = row->transform().localPosition();
    // The row shifts by the gap between mark and button: mark at 0, button at 3 and row at 10 give
    // a target of 7.
    SelectController::newPose = {
        centre->transform().position().x - transform().position().x + rowAt.x, rowAt.y, rowAt.z};
    SelectController::SelectMove = true;
}

void SelectPlayerButton::CentreAtOnce() {
    engine::GameObject* row = selectContainer.get();
    // `OnClickRunner` leaves `newPose` untouched when either object is unset, so going on would
    // place the row at an old target.
    if (!row || !centerSelect) return;
    OnClickRunner();
    row->transform().setLocalPosition(SelectController::newPose);
    // The row already stands on its target, so the slide just requested is cancelled.
    SelectController::SelectMove = false;
}

void SelectPlayerButton::SelectRunner(int whichRunner) {
    engine().log().Write(std::to_string(whichRunner));
    if (GameController::instance) GameController::instance->selectedRunner = whichRunner;
    // The run creates the profile's runner, so a tapped runner must become the profile's choice.
    engine::GameObject* object = engine::GameObject::FindWithTag("RunnerSelectController");
    if (auto* select = object ? object->GetComponent<RunnerSelectMenuController>() : nullptr)
        select->StepTo(whichRunner);
}
