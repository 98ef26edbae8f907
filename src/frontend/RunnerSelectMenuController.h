#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SelectPlayerButton;

/// Runner selection: shows a preview of the chosen runner with its name and background, steps
/// through the six runners in a ring, and makes every runner stepped to the selected one at once
/// (the profile's choice and the new-runner event). The preview hides while the selection view is
/// not showing or an overlay of the main menu is open.
class RunnerSelectMenuController : public engine::Component {
  public:
    /// Number of runners.
    static constexpr int RUNNER_COUNT = 6;
    /// Where the spawn point stands while the preview shows, and while it is hidden.
    static constexpr glm::vec3 visibleSpawnPoint{0.07f, -0.91f, 6.00263f};
    static constexpr glm::vec3 invisibleSpawnPoint{-100.0f, -0.91f, 6.00263f};

    /// Scene data, read by no operation.
    std::vector<bool> players;
    std::vector<engine::Ref<engine::Image>> priceTags;
    /// The runner shown and selected.
    int selectedRunner = 0;
    /// Scene data: the preview models, display names and backgrounds, by runner index.
    std::array<engine::TemplateRef, RUNNER_COUNT> runners;
    std::array<std::string, RUNNER_COUNT> runnerNames;
    std::array<engine::Ref<engine::GameObject>, RUNNER_COUNT> characterSelectBgs;
    /// Scene data: the parent of the preview model, moved to show or hide it.
    engine::Ref<engine::GameObject> runnerSpawnPoint;
    /// Scene data: shows the current runner's display name.
    engine::Ref<engine::Text> currentRunnerName;
    /// Scene data: the sliding row's button of each runner; the row opens with the selected
    /// runner's on its centre mark and slides to the runner of every step.
    std::array<engine::Ref<SelectPlayerButton>, RUNNER_COUNT> rowButtons;
    /// The index the steps start from.
    int currentRunnerIndex = 0;
    /// The selection view is open (set by the main menu's tabs).
    bool showRunners = false;
    /// The preview still has to be moved into view.
    bool hasNotShownBefore = true;
    /// Read by no operation.
    bool isDoneSelectingPlayer = false;

    /// Takes the profile's runner and shows it, its row button on the centre mark.
    void Start() override;
    /// Shows or hides the preview after the selection view and the main menu's overlays.
    void Update() override;

    /// The left arrow: the runner before, wrapping from the first to the last.
    void LeftButtonTap();
    /// The right arrow: the runner after, wrapping from the last to the first.
    void RightButtonTap();
    /// Steps straight to runner `index` (a tap on the row), as the arrows do.
    void StepTo(int index);
    /// Shows the preview, name and background of `selectedRunner` (nothing outside 0 to 5).
    void SpawnRunner();
    /// Do nothing.
    void InitializeRunnerSelectMenuController() {}
    void StartCountDownToChangeRunner() {}

  private:
    SelectPlayerButton* RowButton(int index) const;
};
