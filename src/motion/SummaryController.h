#pragma once

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The screen after a run: the player's cowries and ASA, this run's ASA, coconuts and score with a
/// mark when the score is a new best, a button to run again and one back to the main menu.
class SummaryController : public engine::Component {
  public:
    /// Scene data: the four figures and the play-again button.
    engine::Ref<engine::Text> cowryText;
    engine::Ref<engine::Text> asaText;
    engine::Ref<engine::Text> sessionScoreText;
    engine::Ref<engine::Text> sessionAsaText;
    engine::Ref<engine::Button> playAgainButton;
    /// Scene data: this run's coconuts, the new-best mark and the way back to the main menu.
    engine::Ref<engine::Text> sessionCoconutText;
    engine::Ref<engine::GameObject> newBestMark;
    engine::Ref<engine::Button> mainMenuButton;

    /// Switches the run's soundtrack for the menu music, shows the figures, binds the button.
    void Start() override;
    /// Stops the menu music and starts another run.
    void PlayAgain();
    /// Back to the main menu (the menu music plays on).
    void ToMainMenu();
};
