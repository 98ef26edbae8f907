#pragma once

#include "engine/Component.h"

/// The desktop's pause key for a run: Escape opens the pause menu and steps back out of it again
/// (the quit question first, then the menu, whose RESUME counts down), as the buttons do; during
/// the countdown it brings the menu back. A dead runner's game-over panel
/// and a purchase message wait for their own buttons.
class PauseKey : public engine::Component {
  public:
    /// Reads the key.
    void Update() override;
};
