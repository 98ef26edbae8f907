#pragma once

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The screen after a run: the player's cowries and ASA, this run's ASA and score, and a button
/// to run again.
class SummaryController : public engine::Component {
public:
    /// Scene data: the four figures and the play-again button.
    engine::Ref<engine::Text> cowryText;
    engine::Ref<engine::Text> asaText;
    engine::Ref<engine::Text> sessionScoreText;
    engine::Ref<engine::Text> sessionAsaText;
    engine::Ref<engine::Button> playAgainButton;

    /// Switches the run's soundtrack for the menu music, shows the figures, binds the button.
    void Start() override;
    /// Stops the menu music and starts another run.
    void PlayAgain();
};
